// Text inside its frame in the real game, on a large and a small screen: the shipped
// story's results of Attend Mass and of the Court Book stay on their panel, and a
// dialogue with four long answers at the large text size keeps every answer inside
// its own box, clear of the others, of the frame's edge and of the portrait.
#include "Desktop.h"
#include "Fixture.h"
#include "ShippedGame.h"
#include "platform/TextFile.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

struct Screen {
  int Width, Height;
};
constexpr Screen kScreens[] = {{1920, 1080}, {1280, 720}};

bool Ink(uint32_t rgb) { return Near(rgb, 0x000000, 90); }

// The shipped story in a folder of its own, with no random event to come between, and
// with reading settings of the player's own.
void CopyShippedStory(const TempDir& dir, const std::string& text, const std::string& face) {
  namespace fs = std::filesystem;
  fs::copy(ShippedData(), dir.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(fs::path(dir.Path()) / "saves");
  dir.Write("dial/EventsMaster.txt", {});
  dir.Write("dial/Empty.txt", {"==", "=="});  // a warp straight to the town
  dir.Write("config/vellmoor/settings", {"sound=off", "volume=50", "text=" + text, "face=" + face});
}

Environment Home(const TempDir& dir) {
  return {{"XDG_CONFIG_HOME", dir.Path() + "/config"}, {"XDG_DATA_HOME", dir.Path() + "/share"}};
}

// Clicks the centre of the menu's button with this target.
void ClickButton(Desktop& desk, const TempDir& dir, const Screen& s, const std::string& menu, const std::string& target) {
  std::vector<std::string> lines = SplitLines(dir.Read("txts/" + menu + ".txt"));
  for (size_t i = 0; i + 4 < lines.size(); i += 6) {
    if (lines[i + 4] != target) continue;
    const int x = static_cast<int>((std::stod(lines[i]) + std::stod(lines[i + 2])) / 2 * s.Width);
    const int y = static_cast<int>((std::stod(lines[i + 1]) + std::stod(lines[i + 3])) / 2 * (s.Height + 25));
    desk.XDo("mousemove " + std::to_string(x) + " " + std::to_string(y + 6));
    SDL_Delay(100);
    desk.XDo("mousemove " + std::to_string(x) + " " + std::to_string(y));
    SDL_Delay(300);
    desk.XDo("click 1");
    SDL_Delay(900);
    return;
  }
  ADD_FAILURE() << "no button " << target << " in " << menu;
}

// Counts the dark pixels of the visible screen outside the rectangle and inside it.
std::pair<int, int> InkOutsideAndIn(Desktop& desk, const Screen& s, const TRect& r) {
  SDL_Surface* shot = desk.Screenshot();
  if (!shot) return {-1, -1};
  int outside = 0, inside = 0;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      if (Ink(Desktop::Pixel(shot, x, y)))
        (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom ? inside : outside)++;
  SDL_FreeSurface(shot);
  return {outside, inside};
}

TEST(EndToEndText, AttendMassAndTheCourtBookAreWrittenOnTheirPanel) {
  struct Case {
    const char *place, *action, *text, *face;
  } cases[] = {{"Church", "AttendMass", "normal", "story"}, {"TownHall", "CheckCriminality", "large", "plain"}};
  for (const Screen& s : kScreens)
    for (const Case& c : cases) {
      TempDir dir;
      CopyShippedStory(dir, c.text, c.face);
      // A white place behind the panel: whatever is dark outside the panel is its text.
      dir.Picture(std::string("images/") + c.place + ".jpg", 255, 255, 255, 64, 36);
      Desktop desk(s.Width, s.Height);
      ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
      desk.Launch(VELLMOOR_BINARY, dir.Path(), Home(dir), {"--warp", "Empty", "--time", "600"});
      ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
      SDL_Delay(2500);  // the town's pictures
      ClickButton(desk, dir, s, "Town", c.place);
      ClickButton(desk, dir, s, c.place, c.action);
      const int W = s.Width, H = s.Height + 25;
      const TRect panel{W / 5, H / 8, (W / 5) * 4, (H / 8) * 7};
      ASSERT_TRUE(WaitUntil([&] { return InkOutsideAndIn(desk, s, panel).second > 300; }))
          << s.Width << "x" << s.Height << " " << c.action << ": no result on the panel";
      auto [outside, inside] = InkOutsideAndIn(desk, s, panel);
      EXPECT_EQ(outside, 0) << s.Width << "x" << s.Height << " " << c.action << " (" << c.text << ", " << c.face
                            << "): " << outside << " dark pixels off the panel, " << inside << " on it";
      EXPECT_EQ(desk.StopGame(), 0);
    }
}

// The rows a hover outline covers in the column x: those black now and not before.
std::pair<int, int> OutlineRows(SDL_Surface* before, SDL_Surface* after, int x, int from, int to) {
  int top = -1, bottom = -1;
  for (int y = from; y < to; ++y)
    if (Near(Desktop::Pixel(after, x, y), 0x000000, 60) && !Near(Desktop::Pixel(before, x, y), 0x000000, 60)) {
      if (top < 0) top = y;
      bottom = y + 1;
    }
  return {top, bottom};
}

TEST(EndToEndText, FourLongAnswersAtTheLargeSizeKeepToTheirOwnBoxes) {
  const std::string answer =
      " and tell them both that the hall has better things to do on a market morning than measure hedges "
      "with a knotted string, whatever their grandfathers said at the last assizes.";
  for (const Screen& s : kScreens)
    for (const char* face : {"story", "plain"}) {
      const std::string where = std::to_string(s.Width) + "x" + std::to_string(s.Height) + " " + face;
      TempDir dir;
      CopyShippedStory(dir, "large", face);
      dir.Write("dial/Long.txt",
                {"", "Elsbeth Quill",
                 "Two neighbours on Tanner's Row both claim the hedge between them, and both have brought a witness, "
                 "and the witnesses are married to each other, and the hedge was planted by a third neighbour.",
                 "", "Cut the hedge down the middle," + answer, "a", "", "Fine them both a coin" + answer, "b", "",
                 "Send for the third neighbour" + answer, "c", "", "Let the witnesses decide" + answer, "d", "%%", "==",
                 "", "=="});
      Desktop desk(s.Width, s.Height);
      ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
      desk.Launch(VELLMOOR_BINARY, dir.Path(), Home(dir), {"--warp", "Long", "--time", "600"});
      ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
      const int W = s.Width, H = s.Height + 25;
      const int bandLeft = static_cast<int>(std::nearbyint(W - H / 75.0 * 50));
      const int left = W / 20, frameRight = bandLeft - W / 40, lineTop = (H / 14) * 2;
      desk.XDo("mousemove " + std::to_string(W - 10) + " 10");  // the pointer over the portrait
      ASSERT_TRUE(WaitUntil([&] { return DarkPixels(desk, left, lineTop, frameRight, lineTop + H / 20) > 100; }))
          << where << ": no line";
      SDL_Delay(800);
      SDL_Surface* plain = desk.Screenshot();
      ASSERT_NE(plain, nullptr);
      std::vector<std::pair<int, int>> boxes;
      for (int k = 0; k < 4; ++k) {
        desk.PressKey("Vellmoor", "Tab");
        SDL_Delay(400);
        SDL_Surface* lit = desk.Screenshot();
        ASSERT_NE(lit, nullptr);
        boxes.push_back(OutlineRows(plain, lit, left, lineTop, s.Height));
        SDL_FreeSurface(lit);
      }
      auto inkInRows = [&](int from, int to, int x0, int x1) {
        int ink = 0;
        for (int y = std::max(0, from); y < std::min(to, s.Height); ++y)
          for (int x = x0; x < x1; ++x) ink += Ink(Desktop::Pixel(plain, x, y));
        return ink;
      };
      EXPECT_GT(inkInRows(lineTop, boxes[0].first, left, frameRight), 100) << where << ": the question is not written";
      for (int k = 0; k < 4; ++k) {
        const auto [top, bottom] = boxes[k];
        ASSERT_GE(top, 0) << where << ": answer " << k + 1 << " has no outline";
        EXPECT_LE(bottom, s.Height) << where << ": answer " << k + 1 << " ends below the screen";
        EXPECT_GT(inkInRows(top + 2, bottom - 2, left + 3, frameRight), 100) << where << ": answer " << k + 1;
        if (k > 0) {
          EXPECT_GT(top, boxes[k - 1].second) << where << ": answers " << k << " and " << k + 1 << " overlap";
          EXPECT_EQ(inkInRows(boxes[k - 1].second + 2, top - 2, left + 3, frameRight), 0)
              << where << ": text between answers " << k << " and " << k + 1;
        }
      }
      // Nothing passes the frame's edge toward the portrait.
      EXPECT_EQ(inkInRows(lineTop, s.Height, frameRight + 2, bandLeft), 0) << where;
      SDL_FreeSurface(plain);
      EXPECT_EQ(desk.StopGame(), 0);
    }
}

}  // namespace
