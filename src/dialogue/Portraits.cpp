// Speaker portraits: the index "speakers/MasterDoc.txt" pairs speaker names with
// picture names; it is read afresh on every change of speaker.
#include "app/TForm1.h"
#include "platform/TextFile.h"

void TForm1::SpLImage() {
  LineReader index(DataPath("speakers/MasterDoc.txt"));  // opened even for no speaker
  if (Speaker.empty()) {
    SpHasImg = false;  // the picture itself is kept
    return;
  }
  while (!index.AtEnd()) {
    std::string name = index.ReadLine();
    std::string picture = index.ReadLine();
    if (name != Speaker) continue;
    CheckDataName(picture, "portrait");
    SpeakerImg.LoadFromFile(DataPath("speakers/" + picture + ".jpg"), false);
    SpHasImg = true;
    return;
  }
  // An unlisted speaker keeps whatever portrait was shown before.
}
