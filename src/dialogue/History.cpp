// The history panel's opening, closing and scrolling; the keys and the wheel that ask
// for them are read in app/Keyboard.cpp, the panel is painted by overlay/HistoryPanel.
#include "app/TForm1.h"

#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"
#include "overlay/HistoryPanel.h"

#include <algorithm>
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

void ScrollHistory(TForm1& f, int lines) {
  int most = HistoryMaxScroll(f.Svc.canvas, f.History, f.W, f.H);
  int scroll = std::clamp(f.History.Scroll + lines, 0, std::max(most, 0));
  if (scroll == f.History.Scroll) return;
  f.History.Scroll = scroll;
  f.Redraw();
}
