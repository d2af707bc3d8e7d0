#pragma once
// A small picture of the town kept beside each save ("SaveSlot2.png" beside
// "SaveSlot2.txt", never inside the slot file), shown on the slot's plate. It is
// written only when the story has the menus' plates (overlay/MenuPlates.h), which are
// where it is seen.

#include "platform/Picture.h"

#include <string>

class TForm1;

inline constexpr int kSlotPictureWidth = 320, kSlotPictureHeight = 180;

// "saves/SaveSlot2.txt" -> "saves/SaveSlot2.png".
std::string SlotPicturePath(const std::string& slotPath);

// Paints the town as it stands, keeps a thumbnail of it beside the slot, and paints
// the screen that was shown again. The save stands without a picture when one cannot
// be made or written (said on the standard error); an older picture of the slot is
// then removed, so a plate never shows another game's town.
void WriteSlotPicture(TForm1& f, const std::string& slotPath);

// The slot's picture, read again only when its file changed; nullptr when it has none
// (or one that cannot be read).
const Picture* CurrentSlotPicture(const std::string& slotPath);
