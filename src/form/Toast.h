#pragma once
// The toast: a short word to the player over any screen ("Quicksaved."), gone after a
// few seconds of real time (TForm1::ShowToast; overlay/Notices.h paints it).

#include <cstdint>

class TForm1;

// How long a toast stays, in milliseconds of real time.
inline constexpr int64_t kToastMs = 2500;

// Whether a toast is up whose time has run out: the screen is repainted without it.
bool ToastExpired(const TForm1& f);
