#pragma once
// What a refused story file must leave behind, for the tests that build hostile ones:
// an error naming the file and the refusal, no story file open, and nothing unpacked
// beside it or above it.
#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/SystemFiles.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// `open` must throw an error naming `hostile` and `refusal`.
inline void ExpectRefusal(const std::string& hostile, const std::string& refusal, const std::function<void()>& open) {
  try {
    open();
    ADD_FAILURE() << "opened";
  } catch (const GameError& e) {
    const std::string said = e.what();
    EXPECT_NE(said.find(hostile + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(refusal), std::string::npos) << said;
  }
}

inline void ExpectRefusedWhole(const std::string& hostile, const std::string& refusal) {
  ExpectRefusal(hostile, refusal, [&] { OpenStoryArchive(hostile); });
  EXPECT_EQ(OpenStoryArchivePath(), "");
}

// The regular files under `folder`, however deep.
inline size_t FilesUnder(const std::string& folder) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(PathFromUtf8(folder)))
    files += entry.is_regular_file();
  return files;
}
