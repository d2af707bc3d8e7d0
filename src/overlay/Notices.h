#pragma once
// Short words to the player over the game's screens: the hint that answers are chosen
// by a click or their number (after Space over them), and the toast that says what a
// key like F5 did.

#include <cstdint>

class TForm1;

inline constexpr const char* kAnswerHintText = "Choose an answer: click it, or press its number.";
// How long a toast stays, in milliseconds of real time.
inline constexpr int64_t kToastMs = 2500;

void PaintAnswerHint(TForm1& f);
void PaintToast(TForm1& f);
// Whether a toast is up whose time has run out: the screen is repainted without it.
bool ToastExpired(const TForm1& f);
