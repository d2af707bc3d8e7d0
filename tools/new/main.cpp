// vellmoor-new FOLDER: a small story of one's own to start from.
#include "NewStory.h"

#include <iostream>

int main(int argc, char** argv) { return RunNew(argc, argv, std::cout); }
