#pragma once
// The speed control under the town's clock plaque: 1×, 3×, 10× and "Rest", the choice
// in force drawn pressed. A story switches it on with "speed=on" (txts/Story.txt).

#include "platform/Canvas.h"

#include <vector>

class TForm1;

// One button of the cluster: a speed factor, or 0 for the rest until morning.
struct SpeedButton {
  TRect Box;
  int32_t Factor;
};

// The cluster's buttons on the town screen; none when the story has not switched
// the control on.
std::vector<SpeedButton> SpeedButtons(const TForm1& f);
// The button at (x, y); nullptr when there is none.
const SpeedButton* SpeedButtonAt(const std::vector<SpeedButton>& buttons, int x, int y);
// The answer points into the list, so the list must outlive it.
const SpeedButton* SpeedButtonAt(std::vector<SpeedButton>&& buttons, int x, int y) = delete;
void PaintSpeedButtons(TForm1& f);
