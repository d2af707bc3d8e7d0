// The history panel's opening and closing; the keys and the wheel that ask for them
// are read in app/Keyboard.cpp, the panel is painted and scrolled by overlay/HistoryPanel.
#include "form/TForm1.h"

#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"

#include <filesystem>

bool TForm1::OpenHistory() {
  if (GameState != StateDialogue) return false;
  if (!History.Looked) {
    History.Looked = true;  // a broken picture is reported once, then the panel stays off
    std::string path = DataPath("images/History.png");
    if (StoryPathExists(path)) History.Img.LoadFromFile(path, true);
  }
  if (History.Img.Empty()) return false;
  History.Shown = true;
  History.Scroll = 0;
  History.PointerMoved = false;
  Redraw();
  return true;
}

void TForm1::CloseHistory() {
  History.Shown = false;
  if (History.PointerMoved) {
    History.PointerMoved = false;
    BAct = ButtonUnder(PointerX, PointerY);  // as if the pointer had just moved there
  }
  Redraw();
}
