// Reading the screen's files again in author mode: with F5, or on its own within a
// moment of an author saving one of them. A dialogue goes on at the block on screen;
// then the content checker looks at the files read again, and the inspector shows the
// first thing it found.
#include "form/TForm1.h"
#include "dialogue/Script.h"
#include "game/TownPictures.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::string RelativeTo(const TForm1& f, const std::string& path) {
  const std::string prefix = f.Root.empty() ? "" : f.Root + "/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

// The dialogue name of a file the runner read ("dial/Chat/Smith.txt" -> "Chat/Smith").
std::string DialogueNameOf(const TForm1& f, const std::string& path) {
  const std::string relative = RelativeTo(f, path);
  if (relative.rfind("dial/", 0) != 0 || relative.size() < 9) return "";
  return relative.substr(5, relative.size() - 9);
}

// The pictures a story may add are looked for once and kept; a reload forgets them,
// so a plaque, panel or backdrop the author has just added or repainted shows at once.
void ForgetOptInPictures(TForm1& f) {
  f.ClockImg = Picture();
  f.ClockLooked = false;
  f.MenuPlateImg = Picture();
  f.MenuPlateLooked = false;
  f.History.Shown = false;
  f.History.Img = Picture();
  f.History.Looked = false;
  f.DialogueBackImg = Picture();
  f.CreditsBackImg = Picture();
  f.ButtonImg = Picture();
  f.ButtonLooked = false;
}

bool SameLines(const std::vector<std::string>& a, int i, const std::vector<std::string>& b, int j, int count) {
  for (int k = 0; k < count; ++k) {
    const bool inA = i + k >= 0 && i + k < static_cast<int>(a.size());
    const bool inB = j + k >= 0 && j + k < static_cast<int>(b.size());
    if (inA != inB || (inA && a[static_cast<size_t>(i + k)] != b[static_cast<size_t>(j + k)])) return false;
  }
  return true;
}

// Where the block that was on screen (its requirement line `shown` in `before`) is in
// the file as it is now: the block with the same requirement, speaker and text (the
// nearest to its old place, when there are several), else the block in the same place
// in the file's order (its own text was edited), else the last block.
int SameBlock(const std::vector<std::string>& before, int shown, const std::vector<std::string>& now) {
  if (shown < 0) return 0;
  const DialogueOutline old = OutlineDialogue(before), fresh = OutlineDialogue(now);
  int ordinal = 0;
  while (ordinal < static_cast<int>(old.Blocks.size()) && old.Blocks[static_cast<size_t>(ordinal)].Requirement != shown)
    ++ordinal;
  if (fresh.Blocks.empty()) return 0;
  int best = -1;
  for (int k = 0; k < static_cast<int>(fresh.Blocks.size()); ++k)
    if (SameLines(before, shown, now, fresh.Blocks[static_cast<size_t>(k)].Requirement, 3) &&
        (best < 0 || std::abs(k - ordinal) < std::abs(best - ordinal)))
      best = k;
  if (best < 0) best = std::min(ordinal, static_cast<int>(fresh.Blocks.size()) - 1);
  return fresh.Blocks[static_cast<size_t>(best)].Requirement;
}

// The dialogue on screen read again and shown from the same block, with the answers
// chosen so far in it still counting, so the same requirements hold as before.
void ReloadDialogue(TForm1& f) {
  const std::string name = DialogueNameOf(f, f.TextsSource);
  if (name.empty()) {
    f.Redraw();
    return;
  }
  const std::string path = f.TextsSource;
  BTA lines = ReadLines(path, kDialogueLimit);  // a file that cannot be read changes nothing
  // Nor does an empty one: an editor saving it may have only emptied it so far, and
  // the watch reads it again when its text comes.
  if (lines.empty()) {
    f.Redraw();
    return;
  }
  const int block = SameBlock(f.Texts, f.BlockOnScreen, lines);
  auto& said = f.History.Lines;
  if (f.BlockOnScreen >= 0 && !said.empty() && said.back().Scene == f.History.Scene) said.pop_back();  // said again
  f.LoadBackdrop(f.DialogueBackImg, "images/Dialogue.jpg");
  f.SetTexts(std::move(lines), path);
  f.Speaker.clear();  // the portrait is looked up again: the index or the picture may have changed
  f.SpHasImg = false;
  f.LAct = block;
  f.Dialogue();
}

// The action's result stays; its panel and the place behind it are read again.
void ReloadActionPanel(TForm1& f) {
  Picture panel = Picture::FromFile(f.DataPath("images/Action.png"), true);
  Picture place = Picture::FromFile(f.DataPath("images/" + f.CurrentMenu + ".jpg"), false);
  f.ActionImg = std::move(panel);
  f.Img = std::move(place);
  f.Redraw();
}

}  // namespace

void TForm1::ReloadScreen() {
  const std::vector<std::string> files = ScreenFiles();
  try {
    ReadScreenAgain();
  } catch (const std::exception& e) {
    // The error box shows it; the inspector keeps it until the next reload.
    Author.LastCheck = e.what();
    Author.OverlayShown = true;
    throw;
  }
  if (!Author.CheckFiles) return;
  const std::string found = Author.CheckFiles(Root, files);
  Author.LastCheck = found.empty() ? "nothing wrong in the files read again" : found;
  if (!found.empty()) Author.OverlayShown = true;  // a mistake just saved is seen at once
  Redraw();
}

void TForm1::ReadScreenAgain() {
  ForgetOptInPictures(*this);
  LoadStorySettings(DataPath(kStorySettingsFile), Story);
  switch (GameState) {
    case StateDialogue:
      ReloadDialogue(*this);
      break;
    case StateTown:
      UseTownPictures(*this, ReadTownPictures(*this));
      LoadMenu(CurrentMenu);
      break;
    case StateActionResult:
      ReloadActionPanel(*this);
      break;
    case StateMenu:
    case StatePlaceMenu:
    case StateSubMenu:
    case StateDiceGame:
      LoadMenu(CurrentMenu);
      break;
    default:
      Redraw();
      break;
  }
}

std::vector<std::string> TForm1::ScreenFiles() const {
  std::vector<std::string> files = {kStorySettingsFile};
  auto menu = [&] {
    files.push_back("txts/" + CurrentMenu + ".txt");
    files.push_back("images/" + CurrentMenu + ".jpg");
    files.push_back("images/Button.png");
    files.push_back("images/MenuPlate.png");
  };
  switch (GameState) {
    case StateDialogue:
      files.push_back(RelativeTo(*this, TextsSource));
      files.push_back("speakers/MasterDoc.txt");
      if (SpHasImg) files.push_back(RelativeTo(*this, SpeakerImg.Name()));
      files.push_back("images/Dialogue.jpg");
      break;
    case StateTown:
      files.insert(files.end(), {"txts/Town.txt", "images/sky.jpg", "images/Town.png", "images/coin.png",
                                 "images/cog.png", "txts/TownLayers.txt", "images/Clock.png"});
      break;
    case StateActionResult:
      files.insert(files.end(), {"images/Action.png", "images/" + CurrentMenu + ".jpg"});
      break;
    case StateMenu:
    case StatePlaceMenu:
    case StateSubMenu:
    case StateDiceGame:
      menu();
      break;
    case StateCredits:
      files.insert(files.end(), {"txts/Credits.txt", "images/Credits.jpg"});
      break;
    default:
      break;
  }
  return files;
}

void TForm1::WatchFiles() {
  if (!Author.Enabled) return;
  std::vector<std::string> paths;
  for (const std::string& file : ScreenFiles()) paths.push_back(DataPath(file));
  // The look keeps the new stamps before the screen is read again, so a file that
  // cannot be read is reported once, not at every look.
  if (Author.Files.Look(paths, StampOnDisk)) ReloadScreen();
}

void TForm1::NoteFileRead(const std::string& path) {
  if (Author.Enabled) Author.Files.NoteRead(path, StampOnDisk(path));
}
