#pragma once
// The player's reading settings as the painters apply them: the story's face, or a
// plain one when the player chose it, and sizes scaled by the chosen text size.

#include <cstdint>
#include <string>

class TForm1;

inline constexpr const char* kStoryFace = "Blackadder ITC";
// Plain and close to the story's book look, with every letter unmistakable.
inline constexpr const char* kPlainFace = "DejaVu Serif";

// The face for the story's own words: dialogue, reports, the journal.
const char* StoryFace(const TForm1& f);
// The face for the town's coin count: with the story's reading aids the plain face,
// whose digits cannot be mistaken (the script's 7 reads as a J); else the story's.
const char* NumberFace(const TForm1& f);

// A font size in points for the chosen text size: four fifths, as designed, or five
// fourths, rounded; never below 6.
int ReadingPoints(const TForm1& f, int points);
// The chosen text size as a factor of the size as designed: 0.8, 1 or 1.25.
double ReadingScale(const TForm1& f);
// The same for a text size step (0 small, 1 as designed, 2 large).
double TextStepScale(int32_t step);

// The text sizes the options offer, from 0; the start is the size as designed.
inline constexpr int32_t kTextSteps = 3;
inline constexpr int32_t kDesignedTextStep = 1;
std::string TextSizeName(int32_t step);  // "Small text", "Normal text", "Large text"
std::string FaceName(bool plain);         // "Plain letters", "The story's letters"

// The options' "TextSize" (the next size, round) and "PlainFace" (the plain face on or
// off) targets: both are remembered in the settings file and shown at once.
void NextTextSize(TForm1& f);
void TogglePlainFace(TForm1& f);
