#pragma once
// What the dialogue screen shows beyond the classic one, each switched on by the
// story (txts/Story.txt): the "Take back" button while a choice can be rewound
// ("rewind"), what skipping or going on by itself is doing ("skip"), the answers'
// key numbers and the hint on how to go on for the first dialogues ("reading").

#include <string>

class TForm1;

void PaintDialogueComforts(TForm1& f);

// The hint under a block without answers, shown in the first kGoOnHintDialogues
// dialogues of a run and then no more.
inline constexpr const char* kGoOnHint = "click or Space to go on";
inline constexpr int kGoOnHintDialogues = 4;

// "1." for the first answer: what the number key that chooses it shows.
std::string AnswerNumber(size_t index);
