// vellmoor-playtest [FOLDER] [--games N] [--seed S] [--days D]: random headless games.
#include "Playtest.h"

#include <iostream>

int main(int argc, char** argv) { return RunPlaytest(argc, argv, std::cout); }
