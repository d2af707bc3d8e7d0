#pragma once
// The game's screens fitted to their frames: the dialogue's block of text and answers,
// and an action's result on its panel, measured on the game's own canvas in the face
// and size the player chose.

#include "render/TextFit.h"

class TForm1;

// Where the dialogue on screen may write (see FrameFor).
DialogueFrame DialogueFrameOf(const TForm1& f);
// The block on screen (LineSaid and Resp) fitted to its frame.
DialogueFit FitDialogueOnScreen(TForm1& f);

// The size the action panel's text is written in, in the canvas's current face.
int ActionTextPoints(TForm1& f);
