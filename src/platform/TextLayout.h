#pragma once
// Word wrapping for text drawn in a rectangle: line breaks (CR LF, LF or CR) start new
// lines, and words move to the next line when they would pass the right edge. A word
// wider than the whole line stays on a line of its own and is clipped when drawn.

#include <functional>
#include <string>
#include <vector>

std::vector<std::string> WrapLines(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& measure);
