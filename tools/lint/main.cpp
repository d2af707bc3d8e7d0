// vellmoor-lint [--strict] [FOLDER]: checks a data folder the way the game reads it.
#include "ContentChecker.h"

#include "platform/StandardStreams.h"

#include <iostream>

int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  return RunLint(argc, argv, std::cout);
}
