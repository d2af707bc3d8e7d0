#pragma once
// Short words to the player over the game's screens: the hint that answers are chosen
// by a click or their number (after Space over them), and the toast that says what a
// key like F5 did.

#include "form/Toast.h"

#include <cstdint>

class TForm1;

inline constexpr const char* kAnswerHintText = "Choose an answer: click it, or press its number.";

void PaintAnswerHint(TForm1& f);
void PaintToast(TForm1& f);
