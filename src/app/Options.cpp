/*
 * Turns the command line into a LaunchOptions, or throws an OptionError whose text says what was
 * wrong. One table holds each switch's name, placeholder, help line and the function that checks
 * and stores its value; ParseOptions looks switches up in it and HelpText prints it, so a new
 * entry is both parsed and listed. Rules that join several switches are checked after the last
 * argument.
 */
#include "app/Options.h"

#include "platform/TextFile.h"
#include "state/Bounded.h"

#include <functional>

#ifndef VELLMOOR_VERSION
// Stands in when the build defines no version, so VersionText always has something to print.
#define VELLMOOR_VERSION "unknown"
#endif

namespace {

int32_t WholeNumber(const std::string& text, const std::string& what) {
  std::optional<int32_t> n = ParseInt32(text);
  if (!n) throw OptionError{what + " must be a whole number, not \"" + text + "\""};
  return *n;
}

// "--attr N=VALUE": attribute N (0..10) takes VALUE.
std::pair<int, int32_t> AttributeSetting(const std::string& text) {
  size_t eq = text.find('=');
  if (eq == std::string::npos) throw OptionError{"--attr takes N=VALUE, such as 7=60, not \"" + text + "\""};
  int32_t index = WholeNumber(text.substr(0, eq), "--attr's attribute");
  if (index < 0 || index > 10) throw OptionError{"--attr: the attributes are 0 to 10, not " + text.substr(0, eq)};
  return {index, WholeNumber(text.substr(eq + 1), "--attr's value")};
}

// One row of the table. A null Value marks a switch that takes none, and ParseOptions refuses one
// given with an equals sign.
struct Switch {
  const char* Name;      // "--window"
  const char* Value;     // the value's placeholder in the help ("WxH"), or nullptr
  const char* Help;      // one line for --help
  // Takes the value (empty for a switch without one) into the options; throws
  // OptionError when the value is not acceptable.
  std::function<void(LaunchOptions&, const std::string&)> Apply;
};

// "1280x720": two whole numbers from 320 to 16384 joined by an "x".
void ReadWindowSize(const std::string& value, LaunchOptions& o) {
  auto bad = [&] {
    return OptionError{"--window needs a size such as 1280x720, not \"" + value + "\""};
  };
  size_t x = value.find_first_of("xX");
  if (x == std::string::npos) throw bad();
  // The length and digit checks come before std::stoi, which would throw its own exception on a
  // word or a number too large. In 1280x720x2 the second part is 720x2, refused for its x.
  auto number = [&](const std::string& digits) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      throw bad();
    int n = std::stoi(digits);
    if (n < 320 || n > 16384) throw bad();
    return n;
  };
  // The width is stored before the height is checked, but a refusal leaves ParseOptions by
  // exception, so the half-filled options are never returned.
  o.WindowWidth = number(value.substr(0, x));
  o.WindowHeight = number(value.substr(x + 1));
}

// Built on the first call and kept for the whole run, so the pointers FindSwitch returns stay
// valid. The rows' order is their order in the help.
const std::vector<Switch>& Switches() {
  static const std::vector<Switch> table = {
      {"--help", nullptr, "show this help and exit",
       [](LaunchOptions& o, const std::string&) { o.ShowHelp = true; }},
      {"--version", nullptr, "show the version and exit",
       [](LaunchOptions& o, const std::string&) { o.ShowVersion = true; }},
      {"--data", "DIR", "play the game or story in the folder DIR, or in a story file (.vellmoor)",
       [](LaunchOptions& o, const std::string& dir) {
         if (dir.empty()) throw OptionError{"--data needs a folder or a story file"};
         o.DataFolder = dir;
       }},
      {"--add", "FILE", "add the story file FILE to your stories, then choose one to play",
       [](LaunchOptions& o, const std::string& file) {
         if (file.empty()) throw OptionError{"--add needs a story file"};
         o.AddStory = file;
       }},
      {"--author", nullptr, "author mode: F3 state inspector, F5 reload, F6 fast clock",
       [](LaunchOptions& o, const std::string&) { o.Author = true; }},
      {"--warp", "DIALOGUE", "start in the dialogue dial/DIALOGUE.txt (implies --author)",
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty()) throw OptionError{"--warp needs a dialogue name, such as Chat/Smith"};
         o.Warp.Dialogue = v;
       }},
      {"--set", "FLAG", "with --warp: set a story flag (repeatable)",
       [](LaunchOptions& o, const std::string& v) {
         if (v.empty() || v.find('*') != std::string::npos)
           throw OptionError{"--set takes one flag name, not \"" + v + "\""};
         o.Warp.Flags.push_back(v);
       }},
      {"--attr", "N=VALUE", "with --warp: set attribute N (0 coins ... 10) (repeatable)",
       [](LaunchOptions& o, const std::string& v) { o.Warp.Attributes.push_back(AttributeSetting(v)); }},
      {"--time", "MINUTES", "with --warp: set the game time in minutes (1440 a day)",
       [](LaunchOptions& o, const std::string& v) {
         int32_t minutes = WholeNumber(v, "--time");
         if (minutes < 0) throw OptionError{"--time cannot be negative"};
         if (minutes > kLatestStartMinute)
           throw OptionError{"--time: the clock cannot run on from " + v + " (at most " +
                             std::to_string(kLatestStartMinute) + ")"};
         // A repeated --time replaces the earlier value, where --set and --attr add to their
         // lists.
         o.Warp.Minutes = minutes;
       }},
      {"--load", "SLOT", "with --warp: start from save slot 1, 2 or 3",
       [](LaunchOptions& o, const std::string& v) {
         int32_t slot = WholeNumber(v, "--load");
         if (slot < 1 || slot > 3) throw OptionError{"--load takes a slot from 1 to 3, not " + v};
         o.Warp.Slot = slot;
       }},
      {"--window", "WxH", "play in a normal window of that size (F11 or Alt+Enter switches)",
       [](LaunchOptions& o, const std::string& v) { ReadWindowSize(v, o); }},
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
    // Only names with two leading dashes are split, so a story path with an equals sign stays
    // whole. The cut is at the first sign: --attr=7=60 passes 7=60 on to AttributeSetting.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inlineValue = true;
    }
    // A story file given alone, as a file manager opens a document: "vellmoor Harbour.vellmoor".
    if (name.rfind("-", 0) != 0 && options.DataFolder.empty()) {
      // Once a folder is set, here or by --data, another bare name falls through to the lookup and
      // is refused as unknown.
      options.DataFolder = name;
      continue;
    }
    const Switch* s = FindSwitch(name);
    if (!s) throw OptionError{"unknown option \"" + args[i] + "\" (try --help)"};
    if (s->Value && !inlineValue) {
      if (i + 1 >= args.size()) throw OptionError{name + " needs a value: " + name + " " + s->Value};
      // The next argument is taken as it stands, even with leading dashes, so --time -5 gets as
      // far as the check for negative minutes.
      value = args[++i];
    } else if (!s->Value && inlineValue) {
      throw OptionError{name + " takes no value"};
    }
    s->Apply(options, value);
  }
  // Checked after the loop, so --set may come before the --warp it belongs to.
  const WarpPlan& w = options.Warp;
  bool warpDetails = !w.Flags.empty() || !w.Attributes.empty() || w.Minutes || w.Slot;
  if (w.Dialogue.empty() && warpDetails)
    throw OptionError{"--set, --attr, --time and --load go with --warp DIALOGUE"};
  if (!w.Dialogue.empty()) options.Author = true;
  return options;
}

std::string HelpText() {
  std::string text = "Usage: vellmoor [OPTION]... [STORY.vellmoor]\n"
                     "A story and town-management game. Play with the mouse; Escape pauses.\n\n"
                     "Options:\n";
  for (const Switch& s : Switches()) {
    std::string left = std::string("  ") + s.Name + (s.Value ? std::string(" ") + s.Value : "");
    // Help texts line up after 28 characters: "  --window WxH" has 14, so 14 spaces follow. A
    // longer left part pushes its text right, two spaces on.
    if (left.size() < 28) left.resize(28, ' ');
    else left += "  ";
    text += left + s.Help + "\n";
  }
  return text;
}

std::string VersionText() { return std::string("vellmoor ") + VELLMOOR_VERSION + "\n"; }
