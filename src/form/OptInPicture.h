#pragma once
// Content opts in to the comforts painted over the game's own screens by shipping their
// picture; a data folder without it looks as it always did.

#include "platform/Picture.h"

#include <string>

class TForm1;

// Loads the picture `relative` (under the data folder) into `picture` the first time it
// is asked for, and only then (screens repaint often); true when it is there. One that
// cannot be read is said on the standard error, and the comfort stays off.
bool LookForOptInPicture(const TForm1& f, const std::string& relative, Picture& picture, bool& looked);
