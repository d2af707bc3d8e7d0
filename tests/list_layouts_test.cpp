// The record layouts the game and the content checker both read: where a draw lands,
// what lies past the end of the file, and how a last record cut short is told.
#include "dialogue/EventList.h"
#include "game/NameList.h"
#include "music/Playlist.h"
#include "town/ActionList.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const std::vector<std::string> kNames = {"7", "3", "Ann", "Bob", "Cid"};  // count on line 2

TEST(ListLayouts, NameDrawsLandAfterTheCountAndPastTheEndGiveEmptyNames) {
  struct Case {
    int64_t draw;
    std::string name;
  };
  const Case cases[] = {
      {0, "Ann"}, {2, "Cid"}, {3, ""},  // the count promises more names than follow
      {-1, "Ann"},                      // a negative draw skips nothing
      {INT32_MAX, ""},                  // far past the end, at no cost
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameAfterCount(kNames, 2, c.draw), c.name) << "draw " << c.draw;

  std::vector<ListedName> reachable = ReachableNames(kNames, 2, 7);
  ASSERT_EQ(reachable.size(), 3u);
  EXPECT_EQ(reachable[2].name, "Cid");
  EXPECT_EQ(reachable[2].line, 5);
  EXPECT_EQ(ReachableNames(kNames, 2, 2).size(), 2u);
}

TEST(ListLayouts, TrackDrawsReadNameAndLengthPairs) {
  const std::vector<std::string> playlist = {"3", "a", "60", "b", "90", "c"};
  struct Case {
    int64_t draw;
    std::string name, length;
    int lengthLine;
    bool listed;
  };
  const Case cases[] = {
      {0, "a", "60", 3, true},
      {1, "b", "90", 5, true},
      {2, "c", "", 7, false},  // the name is there, its length is not
      {-5, "a", "60", 3, true},
      {INT32_MAX, "", "", static_cast<int>(2 * static_cast<uint64_t>(INT32_MAX) + 3), false},
  };
  for (const Case& c : cases) {
    TrackRecord track = TrackAt(playlist, c.draw);
    EXPECT_EQ(track.name, c.name) << "draw " << c.draw;
    EXPECT_EQ(track.length, c.length) << "draw " << c.draw;
    EXPECT_EQ(track.lengthLine, c.lengthLine) << "draw " << c.draw;
    EXPECT_EQ(track.nameLine, c.lengthLine - 1) << "draw " << c.draw;
    EXPECT_EQ(track.listed, c.listed) << "draw " << c.draw;
  }
}

TEST(ListLayouts, ALastRecordCutShortIsToldApartFromTheWholeOnes) {
  const std::vector<std::string> lines = {"", "100", "A", "x > 1", "50", "B", "y", "10"};
  for (size_t size : {6u, 7u, 8u}) {
    EventList events = SplitEvents({lines.begin(), lines.begin() + static_cast<long>(size)});
    ASSERT_EQ(events.records.size(), 2u) << size << " lines";
    EXPECT_EQ(events.records[1].line, 4);
    EXPECT_EQ(events.records[1].chance, "50");
    EXPECT_EQ(events.cutShortLine, size == 6 ? 0 : 7) << size << " lines";
  }

  std::vector<ActionRecord> actions = SplitActionList({"x > 1", "A", "", "B", "y"});
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[1].line, 3);
  EXPECT_EQ(actions[1].name, "B");
  EXPECT_EQ(actions[2].line, 5);
  EXPECT_FALSE(actions[2].name.has_value());
}

}  // namespace
