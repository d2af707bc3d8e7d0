/*
 * Builds the inspector's text from the form's state and paints it over the right half of the
 * screen. PaintAuthorOverlay asks AuthorOverlayLines for the lines at each paint; that gathers
 * them afresh through the small helpers, so nothing is cached here and no order of calls matters.
 * Every function but the painter takes the form as const. NextEventLine also goes to the event
 * list on disk, and it turns a list that cannot be read or a bad requirement into text instead of
 * letting the GameError out.
 */
#include "overlay/AuthorOverlay.h"

#include "dialogue/EventList.h"
#include "dialogue/Requirement.h"
#include "form/TForm1.h"
#include "overlay/CanvasSettings.h"
#include "overlay/HotSpotOverlay.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <cstdio>

namespace {

// The position is the attribute's index in f.Attrib, so the order must match it. Picked and
// AuthorChanges index this table with no range check: their indexes must stay within 0 to 10.
const char* const kAttributeNames[11] = {"coins", "guards", "merchants", "craftsmen",
                                         "farmers", "prosperity", "criminality", "respect",
                                         "fear", "attribute 9", "attribute 10"};

std::string Joined(const std::vector<std::string>& items) {
  if (items.empty()) return "(none)";
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// The story flags, those the author set marked as such.
std::string StoryFlags(const TForm1& f) {
  std::vector<std::string> flags;
  for (const std::string& flag : f.PEff) {
    // The map holds true for a flag the author set and false for one cleared; only true earns the
    // mark, so a flag the author cleared that is held again shows without it.
    auto changed = f.Author.FlagsChanged.find(flag);
    flags.push_back(changed != f.Author.FlagsChanged.end() && changed->second ? flag + " (author)" : flag);
  }
  return Joined(flags);
}

// What the inspector's keys act on now.
std::string Picked(const TForm1& f) {
  const int a = f.Author.SelectedAttribute;
  const std::string flag = f.Author.SelectedFlag.empty() ? "(none: F1)" : f.Author.SelectedFlag;
  return "F1 flag: " + flag + " (F2 sets or clears it); F4 attribute: " + kAttributeNames[a] + " " +
         std::to_string(f.Attrib[a]) + " (PgUp/PgDn +1/-1, with Shift 10)";
}

// The "/" keeps a sibling folder whole: with the root "/a/tale", "/a/tale/txts/x.txt" becomes
// "txts/x.txt", but "/a/tale2/x.txt" stays as it is. An empty root would otherwise strip the
// leading slash of an absolute path.
std::string Relative(const TForm1& f, const std::string& path) {
  if (!f.Root.empty() && path.rfind(f.Root + "/", 0) == 0) return path.substr(f.Root.size() + 1);
  return path;
}

std::string Clock(const TForm1& f) {
  // GameTime counts minutes across days: 1505 leaves 65, shown as 01:05. The day number comes from
  // DaysPassed, not from this division.
  int32_t minute = f.GameTime % 1440;
  char text[96];
  std::snprintf(text, sizeof text, "Day %d, %02d:%02d (minute %d)%s", f.DaysPassed, minute / 60,
                minute % 60, f.GameTime, f.Speed.Factor == 10 ? ", clock 10x fast (F6)" : "");
  return text;
}

// The file on screen and the line the game stands on in it: in a dialogue the first
// line of the block on screen, in the credits the line the roll reads.
std::string Place(const TForm1& f) {
  const std::string state = " (state " + std::to_string(f.GameState) + ")";
  if (f.GameState == StateDialogue && f.BlockOnScreen >= 0)
    return "File: " + Relative(f, f.TextsSource) + ":" + std::to_string(f.TextsFirstLine + f.BlockOnScreen) + state;
  if (f.GameState == StateDialogue || f.GameState == StateCredits)
    return "File: " + Relative(f, f.TextsSource) + ":" + std::to_string(f.TextsFirstLine + f.LAct) + state;
  return "File: txts/" + f.CurrentMenu + ".txt" + state;
}

}  // namespace

std::string AuthorChanges(const TForm1& f) {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  for (const auto& [flag, set] : f.Author.FlagsChanged) add(flag + (set ? " set" : " cleared"));
  // Nudges that cancelled out to 0 are left out. A negative number brings its own minus sign, so
  // index 7 gives "respect +3" or "respect -2".
  for (const auto& [a, change] : f.Author.AttributesNudged)
    if (change != 0) add(std::string(kAttributeNames[a]) + (change > 0 ? " +" : " ") + std::to_string(change));
  return text;
}

std::string NextEventLine(const TForm1& f) {
  const std::string file = "dial/EventsMaster.txt";
  std::vector<std::string> lines;  // none when the list cannot be read: the inspector only tells
  try {
    lines = ReadLines(f.DataPath(file));
  } catch (const GameError&) {
  }
  const RequirementWorld world{f.Attrib, f.GameTime, f.DEff, f.PEff, f.Story.ClockConditions, f.Story.Alternatives};
  // Events are tried in list order and the first whose requirement is met is the answer, so later
  // ones are not looked at.
  for (const EventRecord& event : SplitEvents(lines).records) {
    bool met = false;
    try {
      met = RequirementMet(event.requirement, world, {file, event.line});
    } catch (const GameError&) {
      // A requirement that cannot be read ends the search, since whether that event comes first is
      // then unknown. An earlier event that is met returns before this one is reached.
      return "Next event: " + file + ":" + std::to_string(event.line) + " cannot be read";
    }
    if (!met) continue;
    // A rest period does not hide the event; it only adds how long the wait still is.
    const std::string rest = f.SceneRest.MinutesLeft() > 0
                                 ? "; events rest " + std::to_string(f.SceneRest.MinutesLeft()) + " more town minutes"
                                 : "";
    return "Next event: '" + event.name + "' (" + file + ":" + std::to_string(event.line) + "), " + event.chance +
           " in 10000 a try, 1 try in 7 town minutes" + rest;
  }
  return "Next event: none can start now";
}

std::vector<std::string> AuthorOverlayLines(const TForm1& f) {
  std::vector<std::string> lines = {"Author mode: F3 inspector, F5 reload (also on its own when a file of the "
                                    "screen is saved), F6 fast clock",
                                    Clock(f)};
  std::string attributes;
  for (int i = 0; i < 11; ++i) {
    attributes += std::string(kAttributeNames[i]) + " " + std::to_string(f.Attrib[i]) + (i < 10 ? ", " : "");
    // Breaks the list after the sixth name, so indexes 0 to 5 fill one line and 6 to 10 the next.
    if (i == 5) {
      lines.push_back(attributes);
      attributes.clear();
    }
  }
  lines.push_back(attributes);
  lines.push_back("Story flags: " + StoryFlags(f));
  if (f.GameState == StateDialogue) lines.push_back("Answer flags: " + Joined(f.DEff));
  lines.push_back(Picked(f));
  if (std::string changes = AuthorChanges(f); !changes.empty()) lines.push_back("Changed by the author: " + changes);
  lines.push_back(Place(f));
  if (!f.Author.LastCheck.empty()) lines.push_back("Check: " + f.Author.LastCheck);
  lines.push_back(NextEventLine(f));
  lines.push_back("F10 scene: " + (f.Author.PickedScene.empty() ? std::string("(none: F10)") : f.Author.PickedScene) +
                  " (F12 plays it now, from the town)");
  if (HasHotSpots(f))
    lines.push_back("F8 rectangles" + std::string(f.Author.HotSpotsShown ? " shown: drag one, or a corner; Ctrl+S writes it back" : "") +
                    (f.Author.HotSpotNote.empty() ? "" : " (" + f.Author.HotSpotNote + ")"));
  for (const auto& [kind, why] : f.Author.Picks) lines.push_back(kind + ": " + why);
  return lines;
}

void PaintAuthorOverlay(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  // Must be made before the first change to the canvas: its destructor puts the old settings back
  // on return.
  CanvasSettings kept(c);
  const std::vector<std::string> lines = AuthorOverlayLines(f);
  // With H = 1080 this gives 13 points, 17 pixels and rows of 25; the floor of 9 points holds for
  // any height below 800.
  const int points = f.H / 80 > 9 ? f.H / 80 : 9;
  const int pixels = points * 4 / 3;  // points at 96 DPI
  const int rowHeight = pixels * 3 / 2;
  const int left = f.W / 2, top = 10, right = f.W - 10, margin = 8;
  const int textWidth = right - left - 2 * margin;
  // Rows each line wraps into, from a typical glyph width of about half the size.
  auto rows = [&](const std::string& line) {
    // Multiplies before dividing to keep the fraction. At 17 pixels, 120 bytes give 1122; with W =
    // 1920 the text width is 934, so the line gets 2 rows. Bytes are counted, so accented letters
    // make the estimate larger.
    int width = static_cast<int>(line.size()) * pixels * 55 / 100;
    return 1 + width / (textWidth > 0 ? textWidth : 1);
  };
  // The height is summed before painting because the box goes under the text. The painting loop
  // steps by the same rows(), which keeps the last line inside the box.
  int height = 2 * margin;
  for (const std::string& line : lines) height += rows(line) * rowHeight;

  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = TColor{255, 255, 230};
  c.PenColor = clBlack;
  c.PenWidth = 1;
  c.Rectangle(left, top, right, top + height);
  c.FontName = "DejaVu Sans";
  c.FontSize = points;
  c.TextStyle = TTextStyle{};
  int y = top + margin;
  for (const std::string& line : lines) {
    // The rectangle reaches down to the panel's foot, not just the line's own rows, so a line that
    // wraps further than estimated is not clipped at its last counted row.
    c.TextRect({left + margin, y, right - margin, top + height}, left + margin, y, line);
    y += rows(line) * rowHeight;
  }
}
