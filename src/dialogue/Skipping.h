#pragma once
// Skipping seen text and letting lines go on by themselves (a story opts in with
// "skip=on" in txts/Story.txt). With Ctrl held, or the S toggle on, a block that was
// seen in any run before passes after kSkipStepMs; skipping stops at answers and at
// text not seen before (the toggle goes off there). The A toggle lets a block without
// answers go on after AutoAdvanceMs of its line. Timer4 drives both, and runs only
// while one of them can act.

#include <cstdint>
#include <string>

class TForm1;

inline constexpr int kSkipStepMs = 100;  // about ten blocks a second

// How long a line of text stays before it goes on by itself: longer lines stay longer.
int64_t AutoAdvanceMs(const std::string& text);

// A block has just been shown: remembers whether it was seen before and marks it seen.
void NoteSeen(TForm1& f, const std::string& text);

// S, A and Ctrl in a dialogue; false for any other key (or without the opt-in).
bool SkipKey(TForm1& f, int key);

// What the dialogue screen says while skipping or going on by itself; empty otherwise.
std::string SkipIndicator(const TForm1& f);
