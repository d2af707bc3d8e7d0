#pragma once
// Writing a moved button back into its menu file: the four edge lines of its record get
// the new numbers, written the way the file writes its numbers, and every other byte of
// the file (the other lines, the line endings, a last line without one) stays as it was.

#include "state/GameState.h"

#include <string>
#include <string_view>
#include <vector>

// How a menu file writes its edges: as many decimals as its most precise edge, with
// trailing zeros (0.50) or without (0.5), with a zero before the point (0.25) or not
// (.25).
struct NumberStyle {
  int Decimals = 4;
  bool TrailingZeros = false;
  bool LeadingZero = true;
};

// The style of the edges of every record in these lines (a file's lines).
NumberStyle StyleOfEdges(const std::vector<std::string>& lines);

// An edge written in that style: 0.3125 with 4 decimals, "0.3" trimmed from "0.3000".
std::string WriteEdge(double value, const NumberStyle& style);

// The file's bytes with the edges of record `record` (0 the first) replaced by `edges`
// ([1] left .. [4] bottom). Throws GameError naming `path` when the file has no such
// record.
std::string WithRecordEdges(std::string_view bytes, size_t record, const CA& edges, const std::string& path);
