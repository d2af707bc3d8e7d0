/*
 * Breaks text into lines greedily, paragraph by paragraph, asking the caller's measure for the
 * width of each whole candidate line.
 */
#include "platform/TextLayout.h"

#include "platform/TextFile.h"

std::vector<std::string> WrapLines(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> out;
  std::vector<std::string> paragraphs = SplitLines(text);
  // A text that ends with a break, or is a break alone, keeps its empty last line.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) paragraphs.emplace_back();
  for (const std::string& paragraph : paragraphs) {
    std::string line;
    size_t i = 0;
    bool any = false;
    while (i < paragraph.size()) {
      size_t spaceEnd = paragraph.find_first_not_of(' ', i);
      if (spaceEnd == std::string::npos) break;  // trailing spaces do not wrap
      size_t wordEnd = paragraph.find(' ', spaceEnd);
      if (wordEnd == std::string::npos) wordEnd = paragraph.size();
      std::string candidate = line + paragraph.substr(i, wordEnd - i);
      // The first word goes in unmeasured, so one wider than the width overflows uncut. At width
      // 5, one unit per byte, "ab cd ef" gives "ab cd" and "ef".
      if (!line.empty() && measure(candidate) > width) {
        out.push_back(line);
        // The spaces at the break are dropped.
        line = paragraph.substr(spaceEnd, wordEnd - spaceEnd);
      } else {
        line = candidate;
      }
      any = true;
      i = wordEnd;
    }
    // A paragraph of only spaces still gives one empty line.
    out.push_back(any ? line : std::string());
  }
  return out;
}
