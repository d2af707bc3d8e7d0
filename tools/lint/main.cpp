// vellmoor-lint [--strict] [FOLDER]: checks a data folder the way the game reads it.
#include "ContentChecker.h"

#include <iostream>

int main(int argc, char** argv) { return RunLint(argc, argv, std::cout); }
