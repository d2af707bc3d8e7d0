#include "platform/SystemFiles.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

bool IsDeviceName(const std::string& base) {
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
  for (const char* device : kDevices)
    if (base == device) return true;
  // COM1..COM9 and LPT1..LPT9 (COM0 and LPT0 are ordinary names).
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

Utf8Arguments::Utf8Arguments(int argc, char** argv) : args_(ProgramArguments(argc, argv)) {
  args_.insert(args_.begin(), argc > 0 ? argv[0] : "");
  for (std::string& arg : args_) pointers_.push_back(arg.data());
  pointers_.push_back(nullptr);
}

bool IsWindowsReservedName(const std::string& component) {
  if (component.empty() || component == "." || component == "..") return false;
  if (component.back() == '.' || component.back() == ' ') return true;
  // "con.txt" and "Con .log" open the console too: the device name is what comes
  // before the first dot, with trailing spaces dropped.
  std::string base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  return IsDeviceName(Upper(base));
}

bool HasWindowsReservedName(const std::string& path) {
  std::string part;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\' || path[i] == ':') {
      if (IsWindowsReservedName(part)) return true;
      part.clear();
    } else {
      part += path[i];
    }
  }
  return false;
}
