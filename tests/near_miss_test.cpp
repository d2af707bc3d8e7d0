// The checker's suggestions for a misspelt name: how far two names are, and which
// known name is near enough to be meant.
#include "NearMiss.h"

#include <gtest/gtest.h>

namespace {

// A swap of two neighbouring letters is one slip, so "fien" is 1 from "fine", while "abc" to "cab"
// needs two. "Gone" to "Hob" is two changed letters and one dropped, 3.
TEST(NearMiss, CountsEachSlipOnceAndCaseNotAtAll) {
  const struct {
    const char* a;
    const char* b;
    int distance;
  } cases[] = {
      {"pray", "Pray", 0},           {"Curch", "Church", 1},  {"Inn/Rumor", "Inn/Rumour", 1},
      {"fien", "fine", 1},           {"SmuglersKnown", "SmugglersKnown", 1},
      {"Markt", "Market", 1},        {"abc", "cab", 2},       {"", "Met", 3},
      {"ab", "ba", 1},               {"Gone", "Hob", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    // The distance must not depend on which name is the typed one, so each pair is measured both
    // ways.
    EXPECT_EQ(NameDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

// Each misspelling accepted here is one slip from its match; how many a longer name may have is
// not pinned down.
TEST(NearMiss, SuggestsOnlyANameCloseEnough) {
  const std::vector<std::string> known = {"fine", "Met", "SmugglersKnown", "Events/Visit"};
  EXPECT_EQ(NearestName("fien", known), std::optional<std::string>("fine"));
  EXPECT_EQ(NearestName("SmuglersKnown", known), std::optional<std::string>("SmugglersKnown"));
  EXPECT_EQ(NearestName("Events/Visti", known), std::optional<std::string>("Events/Visit"));
  EXPECT_EQ(NearestName("Mat", known), std::optional<std::string>("Met"));
  // "Met" is nearest, at 2: u becomes e and one t goes.
  EXPECT_EQ(NearestName("Mutt", known), std::nullopt) << "two slips in a short name are another name";
  EXPECT_EQ(NearestName("fine", known), std::nullopt) << "the name itself is no suggestion";
}

}  // namespace
