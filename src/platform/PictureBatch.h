#pragma once
// Many pictures decoded at once on every core, for tools that only need to know
// whether each file decodes (the content checker): the pictures are dropped again.

#include <string>
#include <vector>

// For each path: empty when the file's header passes and its decoder reads it, as in
// Picture::FromFile, else the error message Picture::FromFile would raise.
std::vector<std::string> TryDecodePictures(const std::vector<std::string>& paths);
