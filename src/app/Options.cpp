#include "app/Options.h"

#include <functional>

#ifndef VELLMOOR_VERSION
#define VELLMOOR_VERSION "unknown"
#endif

namespace {

struct Switch {
  const char* Name;      // "--window"
  const char* Value;     // the value's placeholder in the help ("WxH"), or nullptr
  const char* Help;      // one line for --help
  // Takes the value (empty for a switch without one) into the options; throws
  // OptionError when the value is not acceptable.
  std::function<void(LaunchOptions&, const std::string&)> Apply;
};

const std::vector<Switch>& Switches() {
  static const std::vector<Switch> table = {
      {"--help", nullptr, "show this help and exit",
       [](LaunchOptions& o, const std::string&) { o.ShowHelp = true; }},
      {"--version", nullptr, "show the version and exit",
       [](LaunchOptions& o, const std::string&) { o.ShowVersion = true; }},
      {"--data", "DIR", "play the game or story in the folder DIR",
       [](LaunchOptions& o, const std::string& dir) {
         if (dir.empty()) throw OptionError{"--data needs a folder"};
         o.DataFolder = dir;
       }},
  };
  return table;
}

const Switch* FindSwitch(const std::string& name) {
  for (const Switch& s : Switches())
    if (name == s.Name) return &s;
  return nullptr;
}

}  // namespace

LaunchOptions ParseOptions(const std::vector<std::string>& args) {
  LaunchOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inlineValue = true;
    }
    const Switch* s = FindSwitch(name);
    if (!s) throw OptionError{"unknown option \"" + args[i] + "\" (try --help)"};
    if (s->Value && !inlineValue) {
      if (i + 1 >= args.size()) throw OptionError{name + " needs a value: " + name + " " + s->Value};
      value = args[++i];
    } else if (!s->Value && inlineValue) {
      throw OptionError{name + " takes no value"};
    }
    s->Apply(options, value);
  }
  return options;
}

std::string HelpText() {
  std::string text = "Usage: vellmoor [OPTION]...\n"
                     "A story and town-management game. Play with the mouse; Escape pauses.\n\n"
                     "Options:\n";
  for (const Switch& s : Switches()) {
    std::string left = std::string("  ") + s.Name + (s.Value ? std::string(" ") + s.Value : "");
    if (left.size() < 28) left.resize(28, ' ');
    else left += "  ";
    text += left + s.Help + "\n";
  }
  return text;
}

std::string VersionText() { return std::string("vellmoor ") + VELLMOOR_VERSION + "\n"; }
