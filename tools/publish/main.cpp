// vellmoor-publish FOLDER [--out DIR]: a story checked and packed for travel.
#include "Publish.h"
#include "platform/DataFolder.h"
#include "platform/LibraryLeaks.h"
#include "platform/StandardStreams.h"
#include "platform/SystemFiles.h"

#include <iostream>

int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  return RunPublish(ProgramArguments(argc, argv), ProgramFolder(), std::cout);
}
