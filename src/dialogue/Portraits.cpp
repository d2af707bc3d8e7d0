// Speaker portraits: the index "speakers/MasterDoc.txt" pairs speaker names with
// picture names; it is read afresh on every change of speaker.
#include "form/NamedFile.h"
#include "form/TForm1.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

void TForm1::SpLImage() {
  // No portrait until this speaker's is loaded: an unlisted speaker, or one whose
  // index or picture cannot be read, must not wear the previous speaker's face.
  SpHasImg = false;  // the picture itself is kept
  LineReader index(DataPath("speakers/MasterDoc.txt"));  // opened even for no speaker
  if (Speaker.empty()) return;
  while (!index.AtEnd()) {
    std::string name = index.ReadLine();
    std::string picture = index.ReadLine();
    if (name != Speaker) continue;
    std::string path = DataPath("speakers/" + picture + ".jpg");
    OpenNamedFile({path}, NamedAt(index.Path(), index.LineNo()), "the portrait " + picture, [&] {
      CheckDataName(picture, "portrait", path);
      SpeakerImg.LoadFromFile(path, false);
    });
    SpHasImg = true;
    return;
  }
}

void TForm1::PortraitOrReport() {
  try {
    SpLImage();
  } catch (const GameError& e) {
    SpHasImg = false;
    if (!Svc.dialogs.ReportError(e.what())) Close();
  }
}
