/*
 * Ties each target's short name to its function, so a caller can run one by name or walk the whole
 * table. FindFuzzTarget searches the table that FuzzTargets builds on its first call and keeps for
 * the rest of the process.
 */
#include "Harness.h"

// A new target needs a declaration here and a row in the table below; without the row no name
// finds it.
void FuzzMenuFile(const uint8_t* data, size_t size);
void FuzzRequirement(const uint8_t* data, size_t size);
void FuzzEffect(const uint8_t* data, size_t size);
void FuzzDialogue(const uint8_t* data, size_t size);
void FuzzEvents(const uint8_t* data, size_t size);
void FuzzActionLists(const uint8_t* data, size_t size);
void FuzzNewGameLists(const uint8_t* data, size_t size);
void FuzzSaveSlot(const uint8_t* data, size_t size);
void FuzzPlaylists(const uint8_t* data, size_t size);
void FuzzPicture(const uint8_t* data, size_t size);
void FuzzPlay(const uint8_t* data, size_t size);
void FuzzLinks(const uint8_t* data, size_t size);
void FuzzClockExtremes(const uint8_t* data, size_t size);

const std::vector<NamedFuzzTarget>& FuzzTargets() {
  static const std::vector<NamedFuzzTarget> targets = {
      {"menu", FuzzMenuFile},          {"dialogue", FuzzDialogue},
      {"requirement", FuzzRequirement}, {"effect", FuzzEffect},
      {"events", FuzzEvents},          {"actions", FuzzActionLists},
      {"newgame", FuzzNewGameLists},   {"saves", FuzzSaveSlot},
      {"playlist", FuzzPlaylists},     {"picture", FuzzPicture},
      {"play", FuzzPlay},              {"links", FuzzLinks},
      {"clock", FuzzClockExtremes},
  };
  return targets;
}

FuzzTarget FindFuzzTarget(const std::string& name) {
  for (const NamedFuzzTarget& t : FuzzTargets())
    if (name == t.name) return t.run;
  return nullptr;
}
