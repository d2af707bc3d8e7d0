#pragma once
// Many pictures decoded at once on every core, for tools that only need to know
// whether each file decodes (the content checker): the pictures are dropped again.

#include <string>
#include <vector>

// For each path: empty when the file decodes as Picture::FromFile would, else the
// error message Picture::FromFile would raise.
std::vector<std::string> TryDecodePictures(const std::vector<std::string>& paths);
