/*
 * Replaces the four edge numbers of one button record inside a menu file's bytes. The bytes are
 * cut into line spans, the number style is gathered from the edges of the whole file, and the new
 * edges are spliced in between untouched stretches of the input. Nothing is written to disk here;
 * the caller gets the new bytes back.
 */
#include "menus/MenuEdit.h"

#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr size_t kRecordLines = 6, kEdgeLines = 4;

// Where each line's text starts and ends in the bytes; its line break (\r\n, \n or \r,
// as the game reads them) lies after the end and is kept.
struct LineSpan {
  size_t Start, End;
};

// Break characters lie outside the spans: "a\r\nb" gives {0,1} and {3,4}. An empty line still gets
// a span, which keeps the count of six lines a record true, but a break at the very end adds no
// further line.
std::vector<LineSpan> LineSpans(std::string_view text) {
  std::vector<LineSpan> spans;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    spans.push_back({start, i});
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) spans.push_back({start, text.size()});
  return spans;
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

NumberStyle StyleOfEdges(const std::vector<std::string>& lines) {
  NumberStyle style;
  int most = 0;
  bool anyEdge = false, trailing = false, bare = false;
  for (size_t start = 0; start < lines.size(); start += kRecordLines)
    for (size_t k = start; k < std::min(start + kEdgeLines, lines.size()); ++k) {
      const std::string edge = Trimmed(lines[k]);
      // Lines that are no number say nothing about style, nor do exponents: in "1.5e-3" the
      // characters after the point are not all decimals.
      if (!ParseReal(edge) || edge.find_first_of("eE") != std::string::npos) continue;
      anyEdge = true;
      const size_t point = edge.find('.');
      if (point == std::string::npos) continue;
      const int decimals = static_cast<int>(edge.size() - point - 1);
      most = std::max(most, decimals);
      trailing = trailing || (decimals > 0 && edge.back() == '0');
      bare = bare || point == 0 || (point == 1 && (edge[0] == '-' || edge[0] == '+'));
    }
  if (!anyEdge) return style;
  // At least one decimal, so a file with only whole edges such as 0 and 1 can still take a
  // fraction: 0.3125 is written there as "0.3".
  style.Decimals = std::max(most, 1);
  style.TrailingZeros = trailing;
  style.LeadingZero = !bare;
  return style;
}

std::string WriteEdge(double value, const NumberStyle& style) {
  // With 2 decimals the limit is 0.005, so -0.004 becomes 0 instead of printing as "-0.00".
  if (std::fabs(value) < 0.5 * std::pow(10.0, -style.Decimals)) value = 0;  // no "-0.0000"
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", style.Decimals, value);
  std::string written = text;
  // "0.5000" becomes "0.5", and "1.0000" becomes "1." and then "1". Without a point the zeros are
  // left alone, or "10" would turn into "1".
  if (!style.TrailingZeros && written.find('.') != std::string::npos) {
    written.erase(written.find_last_not_of('0') + 1);
    if (written.back() == '.') written.pop_back();
  }
  if (!style.LeadingZero) {
    if (written.rfind("0.", 0) == 0) written.erase(0, 1);
    else if (written.rfind("-0.", 0) == 0) written.erase(1, 1);
  }
  return written;
}

std::string WithRecordEdges(std::string_view bytes, size_t record, const CA& edges, const std::string& path) {
  const std::vector<LineSpan> spans = LineSpans(bytes);
  const size_t first = record * kRecordLines;
  // Record 1 starts at line index 6 and needs indexes 6 to 9. Only the edges must be there; the
  // target and the free line may be cut off.
  if (first + kEdgeLines > spans.size())
    FailFile(path, "has no button " + std::to_string(record + 1) + " to write back (the file changed on disk?)");
  std::vector<std::string> lines;
  for (const LineSpan& s : spans) lines.emplace_back(bytes.substr(s.Start, s.End - s.Start));
  const NumberStyle style = StyleOfEdges(lines);
  std::string out;
  size_t from = 0;
  for (size_t k = 0; k < kEdgeLines; ++k) {
    const LineSpan& s = spans[first + k];
    // Copies everything since the previous edge, its line break included, then skips the old
    // number. Spaces around that number lie inside the span and go with it.
    out.append(bytes.substr(from, s.Start - from));
    out += WriteEdge(edges[static_cast<int>(k) + 1], style);
    from = s.End;
  }
  out.append(bytes.substr(from));
  return out;
}
