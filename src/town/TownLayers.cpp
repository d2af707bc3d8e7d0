/*
 * Rereads the list of town layers when its write time or size has changed, and tells whether a
 * layer's requirement holds in the game as it stands. A refresh checks each record before loading
 * its picture, skips the ones it cannot use and throws the first problem only after the usable
 * layers are stored, so a bad entry costs no other layer. Drawing then asks for each stored layer
 * in turn, with the night flag added to the story's own flags while it is night.
 */
#include "town/TownLayers.h"

#include "dialogue/Requirement.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"
#include "state/GameState.h"
#include "town/ActionList.h"

namespace {

// The problem that makes a layer unusable, or nothing when it can be drawn. A
// comparison without its number is caught here, so drawing never has to fail.
std::optional<std::string> LayerProblem(const ActionRecord& record, const std::string& listPath) {
  for (const std::string& entry : SplitAtStars(record.requirement)) {
    Condition c = ReadCondition(entry, true);
    if ((c.IsComparison() || c.ComparesClock()) && !c.Number)
      return DescribeAt(listPath, record.line, "a comparison must end in a whole number",
                        record.requirement);
  }
  if (!record.name)
    return DescribeAt(listPath, record.line, "the requirement has no picture name after it",
                      record.requirement);
  // The picture name stands on the line below its requirement, hence line + 1 for every fault of
  // the name.
  if (record.name->empty())
    return DescribeAt(listPath, record.line + 1, "expected a picture name", *record.name);
  try {
    CheckDataName(*record.name, "picture");
  } catch (const GameError& e) {
    return DescribeAt(listPath, record.line + 1, e.what(), *record.name);
  }
  return std::nullopt;
}

}  // namespace

void TownLayerSet::Refresh(const std::string& listPath, const std::string& imagesFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::optional<Stamp> now;
  if (StoryFileExists(listPath)) {
    Stamp s;
    s.written = fs::last_write_time(PathFromUtf8(listPath), ec);
    s.size = fs::file_size(PathFromUtf8(listPath), ec);
    if (!ec) now = s;
  }
  // An absent list has an empty stamp too, so read_ is what tells a first call from an unchanged
  // one. The stamp is stored before reading: a faulty list throws once per change, not at every
  // refresh.
  if (read_ && now == stamp_) return;
  read_ = true;
  stamp_ = now;
  layers_.clear();
  if (!now) return;  // no list: the town picture alone

  std::optional<std::string> firstProblem;
  auto note = [&](std::string problem) {
    if (!firstProblem) firstProblem = std::move(problem);
  };
  std::vector<std::string> lines;
  try {
    lines = ReadLines(listPath);
  } catch (const GameError& e) {
    // Nothing was assigned to lines, so the loop below finds no records and this error is thrown
    // at the end.
    note(e.what());
  }
  for (const ActionRecord& record : SplitActionList(lines)) {
    if (std::optional<std::string> problem = LayerProblem(record, listPath)) {
      note(*problem);
      continue;
    }
    TownLayer layer{record.requirement, *record.name, record.line, {}};
    try {
      layer.Img = Picture::FromFile(imagesFolder + "/" + layer.Name + ".png", true);
    } catch (const GameError& e) {
      note(DescribeAt(listPath, record.line + 1, e.what(), layer.Name));
      continue;
    }
    layers_.push_back(std::move(layer));
  }
  if (firstProblem) throw GameError(*firstProblem);
}

bool LayerShown(const TownLayer& layer, const TGameState& game, bool clockConditions, bool alternatives) {
  const std::vector<std::string>* flags = &game.PEff;
  std::vector<std::string> withClock;
  // The flags are copied only at night; withClock is declared outside this block because the
  // pointer to it is used after it.
  if (IsNight(game.GameTime)) {
    withClock = game.PEff;
    withClock.push_back(kNightFlag);
    flags = &withClock;
  }
  RequirementWorld world{game.Attrib, game.GameTime, game.DEff, *flags, clockConditions, alternatives};
  try {
    return RequirementMet(layer.Requirement, world, {});
  } catch (const GameError&) {
    return false;  // not reached: the list's reader refuses such a requirement
  }
}
