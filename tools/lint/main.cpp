// vellmoor-lint [--strict] [FOLDER]: checks a data folder the way the game reads it.
#include "ContentChecker.h"
#include "platform/SystemFiles.h"

#include "platform/StandardStreams.h"

#include <iostream>

int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  Utf8Arguments args(argc, argv);
  return RunLint(args.Count(), args.Values(), std::cout);
}
