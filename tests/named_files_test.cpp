// A menu or dialogue named in another file that cannot be opened: the error names the
// file and line where the name is written, then what went wrong with the named file.
#include "TownFixture.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"

#include <algorithm>
#include <functional>

namespace {

// Breaks one file or name at a time in a small town and compares the text of the error, path and
// line number included. SetUp writes the data, starts a game and clicks through its openings, so
// each test begins in the town. A test then overwrites a list, has it read through Click or a
// direct call on the form, and catches the GameError with ErrorOf. Random draws are queued before
// the call that uses them, in the order of use.
class NamedFiles : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOpeningLists(dir, "Gate", "Letter");
    dir.Write("dial/NewGame/Gate.txt", OneLineDialogue("Guard", "Welcome.", ""));
    dir.Write("dial/NewGame/Letter.txt", OneLineDialogue("Clerk", "A letter.", ""));
    f.FormCreate();
    f.NewGame(true);
    // One click ends a one-line dialogue and two openings have to be passed; the bound of 10 turns
    // a dialogue that never ends into a failed assertion.
    for (int i = 0; i < 10 && f.GameState == StateDialogue; ++i) f.Image1MouseDown(1, 1);
    ASSERT_EQ(f.GameState, StateTown);
  }
  void Click(const std::string& target) {
    auto it = std::find(f.BTarg.begin(), f.BTarg.end(), target);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(it, f.BTarg.end()) << target;
    const CA& r = f.BCoor[it - f.BTarg.begin()];
    // r holds the corners as fractions of the form, from index 1 on: x in r[1] and r[3], y in r[2]
    // and r[4]. Sides at 0.3 and 0.5 give a click at 0.4 * W.
    int x = static_cast<int>((r[1] + r[3]) / 2 * f.W), y = static_cast<int>((r[2] + r[4]) / 2 * f.H);
    f.Image1MouseMove(x, y);
    f.Image1MouseDown(x, y);
  }
  std::string ErrorOf(const std::function<void()>& act) {
    try {
      act();
    } catch (const GameError& e) {
      return e.what();
    }
    return "no error";
  }
  std::string P(const std::string& relative) const { return dir.Path() + "/" + relative; }
  // Members are built in this order: game needs the folder's path, and f refers into game.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(NamedFiles, AMissingMenuNamesTheButtonThatNamesIt) {
  dir.Write("txts/Town.txt", Join({Button(0.01, 0.01, 0.05, 0.05, "GameMenu"), Button(0.3, 0.4, 0.5, 0.6, "Mil")}));
  f.LoadMenu("Town");
  EXPECT_EQ(ErrorOf([&] { Click("Mil"); }),
            P("txts/Town.txt") + ":11 names the menu Mil: " + P("images/Mil.jpg") +
                ": cannot open the file (No such file or directory)");
}

TEST_F(NamedFiles, AMissingDialogueNamesTheListLineThatNamesIt) {
  dir.Write("dial/Actions/Chat.txt", {"", "Chat/Nobody"});
  Click("Tavern");
  EXPECT_EQ(ErrorOf([&] { Click("Chat"); }),
            P("dial/Actions/Chat.txt") + ":2 names the dialogue Chat/Nobody: " + P("dial/Chat/Nobody.txt") +
                ": cannot open the file (No such file or directory)");

  dir.Write("dial/EventsMaster.txt", {"-NEVER", "0", "Events/Fair", "", "10000", "Events/Gone"});
  Click("Resume");
  game.random.Push(0);  // the first event's roll, against a chance of 0
  game.random.Push(0);  // the second's, against a certain one
  EXPECT_EQ(ErrorOf([&] { f.LoadEvents(); }),
            P("dial/EventsMaster.txt") + ":6 names the dialogue Events/Gone: " + P("dial/Events/Gone.txt") +
                ": cannot open the file (No such file or directory)");
}

TEST_F(NamedFiles, AMissingOpeningOrPortraitNamesTheLineThatNamesIt) {
  dir.Write("dial/NewGame/SMaster.txt",
            {"100", "6", "10", "20", "70", "50", "30", "50", "40", "0", "0", "2", "Gate", "Moat"});
  game.random.Push(1);  // the second name after the count
  EXPECT_EQ(ErrorOf([&] { f.NewGame(true); }),
            P("dial/NewGame/SMaster.txt") + ":14 names the dialogue NewGame/Moat: " +
                P("dial/NewGame/Moat.txt") + ": cannot open the file (No such file or directory)");

  dir.Write("dial/NewGame/EMaster.txt", {"1", "Lost"});
  game.random.Push(0);
  EXPECT_EQ(ErrorOf([&] { f.NewGame(false); }),
            P("dial/NewGame/EMaster.txt") + ":2 names the dialogue NewGame/Lost: " +
                P("dial/NewGame/Lost.txt") + ": cannot open the file (No such file or directory)");

  dir.Write("speakers/MasterDoc.txt", {"Clerk", "clerk", "Guard", "nobody"});
  f.Speaker = "Guard";
  EXPECT_EQ(ErrorOf([&] { f.SpLImage(); }),
            P("speakers/MasterDoc.txt") + ":4 names the portrait nobody: " + P("speakers/nobody.jpg") +
                ": cannot open the file (No such file or directory)");
}

// A name the game refuses to open (one that leaves the game folder, or one the system
// keeps for a device, such as "aux" on Windows) is reported at the line that names it.
TEST_F(NamedFiles, ARefusedNameIsReportedAtTheLineThatNamesIt) {
  std::vector<std::string> refused = {"../outside"};
  if (NameReservedBySystem("aux")) refused.push_back("aux");
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    dir.Write("speakers/MasterDoc.txt", {"Clerk", "clerk", "Guard", name});
    f.Speaker = "Guard";
    std::string portrait = ErrorOf([&] { f.SpLImage(); });
    EXPECT_EQ(portrait.rfind(P("speakers/MasterDoc.txt") + ":4 names the portrait " + name + ": ", 0), 0u)
        << portrait;
    EXPECT_NE(portrait.find("refused"), std::string::npos) << portrait;

    dir.Write("dial/Actions/Chat.txt", {"", "Chat/" + name});
    Click("Tavern");
    std::string dialogue = ErrorOf([&] { Click("Chat"); });
    EXPECT_EQ(dialogue.rfind(P("dial/Actions/Chat.txt") + ":2 names the dialogue Chat/" + name + ": ", 0), 0u)
        << dialogue;
    Click("Resume");
  }
}

TEST_F(NamedFiles, AMistakeInsideTheNamedFileKeepsItsOwnLine) {
  dir.Write("txts/Tavern.txt", {"0.1", "zero", "0.2", "0.2", "Pray", ""});
  std::string error = ErrorOf([&] { Click("Tavern"); });
  EXPECT_EQ(error.rfind(P("txts/Tavern.txt") + ":2: ", 0), 0u) << error;
}

}  // namespace
