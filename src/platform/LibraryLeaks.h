#pragma once
// Included once by the main file of a program that may reach SDL or fontconfig, for the
// sanitizer builds: libdbus (reached through SDL) and fontconfig keep state for the life
// of the process that no call of ours can release; their leaks are not ours.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
