#include "dialogue/Script.h"

#include "platform/TextFile.h"

#include <algorithm>

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

EffectEntry ReadEffectEntry(std::string_view entry) {
  EffectEntry e;
  if (entry.empty()) return e;  // from "**" or a star at an end: nothing to apply
  if (!IsDigit(entry[0])) {
    e.What = EffectEntry::Flag;
    return e;
  }
  char sign = entry.size() > 1 ? entry[1] : '\0';
  if (sign != '+' && sign != '-') return e;  // a digit and anything else does nothing
  e.What = EffectEntry::Change;
  e.Digit = entry[0] - '0';
  e.Subtract = sign == '-';
  e.Amount = ParseInt32(entry.substr(2));
  return e;
}

int32_t ApplyChange(int32_t value, const EffectEntry& change) {
  uint32_t v = static_cast<uint32_t>(value);
  uint32_t n = static_cast<uint32_t>(change.Amount.value_or(0));
  return static_cast<int32_t>(change.Subtract ? v - n : v + n);
}

namespace {

// The bytes of the character at `i`: a whole UTF-8 sequence in UTF-8 text (the text
// is known to be well formed), one byte in Latin-1 text.
size_t CharacterLength(std::string_view text, size_t i, bool utf8) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (!utf8 || c < 0xC0) return 1;
  return c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

// Where one display line that starts at `from` ends and the next begins.
struct LineCut {
  size_t End;             // the line's text is [from, End)
  size_t Next;            // where the next line starts
  bool Hyphen = false;    // a "-" goes after the line's text
  bool Inserted = false;  // a CR LF goes after the line (false: the text's own break)
};

LineCut CutLine(std::string_view text, size_t from, int room, bool utf8) {
  size_t lastSpace = std::string_view::npos, hyphenAt = std::string_view::npos;
  int count = 0;
  size_t i = from;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {  // a break of the text's own ends the line here
      size_t next = i + 1;
      if (c == '\r' && next < text.size() && text[next] == '\n') ++next;
      return {next, next};
    }
    if (count == room) {
      if (c == ' ') return {i, i + 1, false, true};
      if (lastSpace != std::string_view::npos) return {lastSpace, lastSpace + 1, false, true};
      return {hyphenAt, hyphenAt, true, true};  // one word fills the line: cut it
    }
    if (c == ' ' && count > 0) lastSpace = i;  // a leading space is no place to break
    i += CharacterLength(text, i, utf8);
    if (++count == room - 1) hyphenAt = i;
  }
  return {text.size(), text.size()};
}

}  // namespace

Wrapped WrapForDisplay(std::string_view text, int width) {
  const int room = std::max(width - 1, 2);  // characters on one display line
  const bool utf8 = IsValidUtf8(text);
  Wrapped w;
  w.Text.reserve(text.size() + text.size() / 32 + 4);
  size_t from = 0;
  while (from < text.size()) {
    LineCut cut = CutLine(text, from, room, utf8);
    w.Text.append(text.substr(from, cut.End - from));
    if (cut.Hyphen) w.Text += '-';
    if (cut.Inserted) {
      w.Text += "\r\n";
      ++w.Breaks;
    }
    from = cut.Next;
  }
  return w;
}

AnswerBox PlaceAnswer(int W, int H, int k, int before, int own) {
  long double u = H / 13;
  long double w = W, h = H;
  AnswerBox box;
  box.Left = static_cast<double>((W / 20) / w);
  box.Top = static_cast<double>((k + 3 + 0.7L * before) * u / h);
  box.Right = static_cast<double>((w / 1.7L) / w);
  box.Bottom = static_cast<double>((k + 3.7L + 0.7L * (before + own)) * u / h);
  return box;
}

size_t SkipPastBlockEnd(const std::vector<std::string>& lines, size_t from) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == kBlockEnd) return i + 1;
  return lines.size();
}

namespace {

int Index(size_t i, size_t n) { return i < n ? static_cast<int>(i) : -1; }

// Reads one block from `i`; returns the line after its "%%", or the line count when
// the file ends inside it.
size_t OutlineBlock(const std::vector<std::string>& lines, size_t i, DialogueOutline& out) {
  const size_t n = lines.size();
  const int end = static_cast<int>(n);
  BlockOutline b{static_cast<int>(i), Index(i + 1, n), Index(i + 2, n), {}, -1};
  if (i + 2 >= n) {
    out.Problems.push_back({end, "the file ends inside a block (its speaker or text line is missing)"});
    out.Blocks.push_back(b);
    return n;
  }
  size_t j = i + 3;
  for (; j < n && lines[j] != kBlockEnd; j += 3) {
    if (j + 2 >= n) {
      out.Problems.push_back({end, "the file ends inside an answer"});
      j = n;
      break;
    }
    b.Answers.push_back({static_cast<int>(j), static_cast<int>(j + 1), static_cast<int>(j + 2)});
  }
  if (j >= n) {
    out.Problems.push_back({end, "the block starting at line " + std::to_string(i + 1) + " has no \"%%\""});
    out.Blocks.push_back(b);
    return n;
  }
  b.End = static_cast<int>(j);
  if (SkipPastBlockEnd(lines, i) != j + 1)
    out.Problems.push_back({static_cast<int>(i),
                            "a speaker, text or answer line of this block is \"%%\", so the block "
                            "ends elsewhere when it is skipped than when it is shown"});
  out.Blocks.push_back(b);
  return j + 1;
}

void OutlineClosing(const std::vector<std::string>& lines, size_t i, DialogueOutline& out) {
  const size_t n = lines.size();
  const int end = static_cast<int>(n);
  ClosingOutline c;
  c.Start = static_cast<int>(i++);
  if (i < n && lines[i] != kClosingMark) c.Effects.push_back({-1, static_cast<int>(i++)});
  for (; i < n && lines[i] != kClosingMark; i += 2) {
    if (i + 1 >= n) {
      out.Problems.push_back({end, "the file ends after a requirement line of the closing section"});
      i = n;
      break;
    }
    if (lines[i + 1] == kClosingMark)
      out.Problems.push_back({static_cast<int>(i), "this requirement has no effect line; the final "
                                                   "\"==\" would be read as its effect"});
    c.Effects.push_back({static_cast<int>(i), static_cast<int>(i + 1)});
  }
  if (i >= n)
    out.Problems.push_back({end, "the closing section has no final \"==\""});
  else
    c.End = static_cast<int>(i);
  out.Closing = c;
}

}  // namespace

DialogueOutline OutlineDialogue(const std::vector<std::string>& lines) {
  DialogueOutline out;
  size_t i = 0;
  while (i < lines.size() && lines[i] != kClosingMark) i = OutlineBlock(lines, i, out);
  if (i >= lines.size()) {
    bool endReported = !out.Problems.empty() && out.Problems.back().Line == static_cast<int>(lines.size());
    if (!lines.empty() && !endReported)
      out.Problems.push_back({static_cast<int>(lines.size()), "the file has no closing section (\"==\")"});
    return out;
  }
  OutlineClosing(lines, i, out);
  return out;
}
