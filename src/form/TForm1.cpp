/*
 * Sets up the form's sizes, story folder and timer handlers, and keeps the sizes in step with the
 * window.
 */
#include "form/TForm1.h"

#include "platform/StoryFolder.h"

TForm1::TForm1(Services services, int clientWidth, int clientHeight, std::string root)
    : Svc(services),
      W(clientWidth),
      H(clientHeight + 25),
      ClientWidth(clientWidth),
      ClientHeight(clientHeight),
      Root(std::move(root)) {
  SetStoryFolder(Root);  // every data file read from now on must stay inside it
  // The handlers capture this, so the form must stay at its address while timers can fire.
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  Timer3.OnTimer = [this] { Timer3Timer(); };
  Timer4.OnTimer = [this] { Timer4Timer(); };
  WatchTimer.OnTimer = [this] { WatchFiles(); };
}

void TForm1::FormResize(int clientWidth, int clientHeight) {
  W = clientWidth;
  H = clientHeight + 25;
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  Redraw();
}

std::string TForm1::DataPath(const std::string& relative) const {
  // Root "data" and "txts/Story.txt" give "data/txts/Story.txt".
  return Root.empty() ? relative : Root + "/" + relative;
}
