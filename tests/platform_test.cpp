// The platform pieces the screens and the clock stand on: text laid out in a
// rectangle, and the timers' periods.
#include "platform/TextLayout.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

namespace {

TEST(WrapLines, BreaksAtLineEndsAndAtTheRightEdge) {
  // One pixel per byte, so the width is a count of characters.
  auto measure = [](const std::string& s) { return static_cast<int>(s.size()); };
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {}},
      {"a b c", 3, {"a b", "c"}},                          // "a b c" is 5 wide
      {"a b", 3, {"a b"}},                                 // exactly as wide fits
      {"one\r\ntwo\nthree\rfour", 100, {"one", "two", "three", "four"}},
      {"a\r\n\r\nb", 100, {"a", "", "b"}},                 // a blank line stays
      {"a\r\n", 100, {"a", ""}},                           // so does a last break
      {"  indented  words", 100, {"  indented  words"}},   // spaces inside are kept
      {"abcdefgh ij", 4, {"abcdefgh", "ij"}},              // a long word keeps its own line
      {"ab   cd", 4, {"ab", "cd"}},                        // the spaces at a break go
      {"ab   ", 2, {"ab"}},                                // trailing spaces do not wrap
      {"ab cd\r\nef gh", 5, {"ab cd", "ef gh"}},
      {"ab cd ef\r\ngh", 5, {"ab cd", "ef", "gh"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapLines(c.text, c.width, measure), c.lines) << "\"" << c.text << "\" in " << c.width;
}

TEST(TTimer, StartingOrChangingTheIntervalStartsAFreshPeriod) {
  TTimer t(25, false);
  int64_t before = NowMs();
  t.SetEnabled(true);
  EXPECT_GE(t.Due(), before + 25);
  EXPECT_LE(t.Due(), NowMs() + 25);

  // Enabling a running timer keeps its period.
  int64_t due = t.Due();
  t.SetEnabled(true);
  EXPECT_EQ(t.Due(), due);

  // A tick taken on time keeps the cadence; one taken a period late starts afresh.
  t.Fired(due);
  EXPECT_EQ(t.Due(), due + 25);
  t.Fired(due + 25 + 100);
  EXPECT_EQ(t.Due(), due + 125 + 25);

  before = NowMs();
  t.SetInterval(40);  // the credits slow the animation timer down
  EXPECT_EQ(t.Interval(), 40);
  EXPECT_GE(t.Due(), before + 40);
  EXPECT_LE(t.Due(), NowMs() + 40);
}

}  // namespace
