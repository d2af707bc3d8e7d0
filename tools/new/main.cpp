// vellmoor-new FOLDER: a small story of one's own to start from.
#include "NewStory.h"
#include "platform/SystemFiles.h"

#include <iostream>

int main(int argc, char** argv) {
  Utf8Arguments args(argc, argv);  // a folder named in any language, on every system
  return RunNew(args.Count(), args.Values(), std::cout);
}
