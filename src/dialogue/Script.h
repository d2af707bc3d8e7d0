#pragma once
// The dialogue file's grammar and the pieces of it that do not depend on the game:
// effect entries, the wrapping of spoken lines and answers, and an outline of the
// whole file that the content checker reports from.
//
// A file is blocks followed by a closing section. A block is a requirement line, a
// speaker line, a text line, answers of three lines each (requirement, text, decision
// flags) and "%%". The closing section is "==", an effect line that always applies,
// pairs of a requirement line and an effect line, and a final "==".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kBlockEnd = "%%";
inline constexpr std::string_view kClosingMark = "==";

// One entry of a closing effect line.
struct EffectEntry {
  enum Kind { Skip, Change, Flag };
  Kind What = Skip;
  int Digit = 0;                  // Change: the attribute
  bool Subtract = false;          // Change: "-" rather than "+"
  std::optional<int32_t> Amount;  // Change: empty when the number cannot be read
};

// "3+5" adds 5 to attribute 3, "3-5" takes 5 away; any other entry starting with a
// digit does nothing; anything else is a story flag. An empty entry is skipped.
EffectEntry ReadEffectEntry(std::string_view entry);

// The attribute after the change, wrapping around as 32-bit arithmetic does.
int32_t ApplyChange(int32_t value, const EffectEntry& change);

// A line wrapped for display at width K: no display line holds more than K - 1
// characters. A line breaks at its last space that fits (the space becomes the CR LF);
// only a word longer than a whole line is cut, after K - 2 characters and a "-".
// Characters are counted, not bytes: in UTF-8 text a letter of several bytes is one
// character and never cut; in any other text each byte is one (Latin-1). Breaks
// already in the text start a new count. Linear in the length of the text.
struct Wrapped {
  std::string Text;
  int Breaks = 0;  // the CR LF inserted
};
Wrapped WrapForDisplay(std::string_view text, int width);

inline constexpr int kSpokenWidth = 90;
inline constexpr int kAnswerWidth = 80;

// The rectangle of the k-th offered answer (k from 1) as fractions of the surface:
// `before` line breaks in the answers above it, `own` in this one.
struct AnswerBox {
  double Left, Top, Right, Bottom;
};
AnswerBox PlaceAnswer(int W, int H, int k, int before, int own);

// The lines of a file as the runner reads them when every block and answer is shown
// (0-based line indexes; -1 where a line is missing).
struct AnswerOutline {
  int Requirement, Text, Decision;
};
struct BlockOutline {
  int Requirement, Speaker, Text;
  std::vector<AnswerOutline> Answers;
  int End = -1;  // the "%%"
};
struct EffectOutline {
  int Requirement = -1;  // -1 for the line that always applies
  int Effect = -1;
};
struct ClosingOutline {
  int Start = -1;  // the opening "=="
  std::vector<EffectOutline> Effects;
  int End = -1;  // the final "=="
};
struct OutlineProblem {
  int Line;  // 0-based; equal to the line count when the file ends too early
  std::string What;
};
struct DialogueOutline {
  std::vector<BlockOutline> Blocks;
  std::optional<ClosingOutline> Closing;
  std::vector<OutlineProblem> Problems;
};
DialogueOutline OutlineDialogue(const std::vector<std::string>& lines);

// Where a block that is skipped ends: the line after the first "%%" from `from` on,
// or the line count when there is none.
size_t SkipPastBlockEnd(const std::vector<std::string>& lines, size_t from);
