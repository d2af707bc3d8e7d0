#pragma once
// Seeing and moving the screen's rectangles in author mode. F8 outlines every button
// and hot spot of the menu, place, dice table or town on screen with its target and
// its four edges; while they show, a click grabs the rectangle under the pointer (by
// a corner to resize it, elsewhere to move it) and it follows the pointer until the
// button is let go, and Ctrl+S writes the rectangle dragged last back into the menu
// file (menus/MenuEdit.h keeps every other byte). The screen is then read again and
// checked, as after any save. Clicks do nothing else while the rectangles show.

#include <cstdint>
#include <string>

class TForm1;

enum HotSpotGrip { GripNone = 0, GripMove, GripTopLeft, GripTopRight, GripBottomLeft, GripBottomRight };

// The pointer's events while the rectangles show; false when they do not (the game
// handles the event as always).
bool HotSpotMouseDown(TForm1& f, int32_t x, int32_t y);
bool HotSpotMouseMove(TForm1& f, int32_t x, int32_t y);
bool HotSpotMouseUp(TForm1& f);

// F8 and Ctrl+S in author mode; false for any other key.
bool HotSpotKey(TForm1& f, int key, int modifiers);

// Writes the rectangle dragged last into txts/MENU.txt and reads the screen again;
// what it did ("Written: txts/Town.txt:7 ...") is also kept for the inspector.
std::string WriteHotSpotBack(TForm1& f);
