#pragma once
// The fuzz targets: one function per reader of outside data. libFuzzer calls them
// through FuzzMain.cpp; the unit tests replay every kept crash input through them.
// A target returns normally for any input the game must survive: a GameError is the
// game refusing bad data, which is fine. A broken promise of the game (for instance
// a save that does not load back as it was) throws FuzzInvariantBroken.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct FuzzInvariantBroken : std::logic_error {
  using std::logic_error::logic_error;
};

using FuzzTarget = void (*)(const uint8_t* data, size_t size);

struct NamedFuzzTarget {
  const char* name;
  FuzzTarget run;
};

const std::vector<NamedFuzzTarget>& FuzzTargets();
// The target of that name, or nullptr.
FuzzTarget FindFuzzTarget(const std::string& name);
