#include "NearMiss.h"

#include <algorithm>
#include <cctype>

static char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

int NameDistance(const std::string& a, const std::string& b) {
  // Three rows of the table: two letters swapped ("fien" for "fine") are one slip.
  std::vector<int> before(b.size() + 1), row(b.size() + 1), next(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    next[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int substitute = row[j - 1] + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
      next[j] = std::min({row[j] + 1, next[j - 1] + 1, substitute});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
        next[j] = std::min(next[j], before[j - 2] + 1);
    }
    before.swap(row);
    row.swap(next);
  }
  return row[b.size()];
}

std::optional<std::string> NearestName(const std::string& wrong, const std::vector<std::string>& known) {
  const int allowed = wrong.size() <= 4 ? 1 : 2;
  std::optional<std::string> best;
  // Starting one past the limit rejects farther names; on a tie the first known name wins.
  int bestDistance = allowed + 1;
  for (const std::string& name : known) {
    if (name == wrong) continue;
    int d = NameDistance(wrong, name);
    if (d < bestDistance) {
      bestDistance = d;
      best = name;
    }
  }
  return best;
}
