#pragma once
// The game's own content in data/, driven the way a player drives it: the pointer is
// moved onto a button or an answer and clicked, and every step goes through the
// game's own dispatch.

#include "Fixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The data folder the game ships with.
inline std::string ShippedData() { return std::string(VELLMOOR_SOURCE_DIR) + "/data"; }

// The files under data/<folder> whose names end with `ending`, as paths relative to
// data/, in sorted order.
inline std::vector<std::string> ShippedFiles(const std::string& folder, const std::string& ending) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  const fs::path root(ShippedData());
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.size() < ending.size()) continue;
    if (name.compare(name.size() - ending.size(), ending.size(), ending) != 0) continue;
    found.push_back(fs::relative(entry.path(), root).generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// "dial/Chat/Hob.txt" -> "Chat/Hob", the name LoadDialogue takes.
inline std::string DialogueName(const std::string& relativePath) {
  std::string name = relativePath.substr(std::string("dial/").size());
  return name.substr(0, name.size() - std::string(".txt").size());
}

// Moves the pointer to the centre of button i (0-based) of the current screen and
// checks that the game takes it as hovered.
inline ::testing::AssertionResult HoverButton(TForm1& f, size_t i) {
  if (i >= f.BCoor.size()) return ::testing::AssertionFailure() << "no button " << i + 1 << " on screen";
  const CA& r = f.BCoor[i];
  const int x = static_cast<int>((r[1] + r[3]) / 2 * f.W);
  const int y = static_cast<int>((r[2] + r[4]) / 2 * f.H);
  if (x < 0 || x >= f.W || y < 0 || y >= f.H)
    return ::testing::AssertionFailure() << "button " << i + 1 << " has its centre off the screen at " << x
                                         << "," << y;
  f.Image1MouseMove(x, y);
  if (f.BAct != static_cast<int32_t>(i) + 1)
    return ::testing::AssertionFailure() << "the pointer at the centre of button " << i + 1
                                         << " hovers button " << f.BAct;
  return ::testing::AssertionSuccess();
}

// Hovers the button with this target and clicks it.
inline ::testing::AssertionResult ClickTarget(TForm1& f, const std::string& target) {
  auto it = std::find(f.BTarg.begin(), f.BTarg.end(), target);
  if (it == f.BTarg.end())
    return ::testing::AssertionFailure() << "no button \"" << target << "\" on the menu " << f.CurrentMenu;
  auto hovered = HoverButton(f, static_cast<size_t>(it - f.BTarg.begin()));
  if (!hovered) return hovered;
  f.Image1MouseDown(0, 0);  // the click acts on the hovered button, not on its own position
  return ::testing::AssertionSuccess();
}

// A click where the current screen has no button: it ends an action's result and
// moves on a dialogue line that offers no answers.
inline void ClickOffButtons(TForm1& f) {
  f.Image1MouseMove(f.W / 2, 1);
  f.Image1MouseDown(f.W / 2, 1);
}

// Which answer a player takes whenever a dialogue offers some.
enum class Answer { First, Last };

// Plays the dialogue on screen (and any dialogue its end starts) until the game leaves
// the dialogue screen, taking the same answer every time. Every offered answer must
// lie on the screen, since one below its bottom edge could never be chosen.
inline ::testing::AssertionResult PlayDialogue(TForm1& f, Answer answer = Answer::First) {
  for (int step = 0; f.GameState == StateDialogue; ++step) {
    if (step == 1000) return ::testing::AssertionFailure() << "the dialogue did not end in 1000 clicks";
    if (f.Resp.empty()) {
      ClickOffButtons(f);
      continue;
    }
    for (size_t k = 0; k < f.BCoor.size(); ++k)
      if (f.BCoor[k][4] > 1.0)
        return ::testing::AssertionFailure() << f.TextsSource << ": answer " << k + 1 << " of \"" << f.LineSaid
                                             << "\" ends below the screen";
    auto hovered = HoverButton(f, answer == Answer::First ? 0 : f.Resp.size() - 1);
    if (!hovered) return hovered << " (" << f.TextsSource << ")";
    f.Image1MouseDown(0, 0);
  }
  return ::testing::AssertionSuccess();
}
