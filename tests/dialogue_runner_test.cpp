// Loading and playing dialogues through the game's own click dispatch: blocks shown
// and skipped, answers and their decision flags, the closing section, the way back,
// and files that break the grammar.
#include "Fixture.h"
#include "dialogue/Script.h"
#include "platform/GameError.h"

namespace {

// Plays scripts written to a temporary game folder and drives them through the form's own pointer
// handlers, checking the state left after real clicks. A load shows the first block whose
// requirement holds, or goes straight to the closing; clicks then move on, and the end leads to
// the state in ReturnState. Tests that run several cases on one form must reset what earlier cases
// changed.
class DialogueRun : public ::testing::Test {
protected:
  // Declaration order matters: the game is built from dir.Path(), so the folder must exist before
  // it and outlive it.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;

  // The empty speaker index lets an unlisted speaker such as Captain appear without a portrait
  // error. With the place menu as the way back, an ended dialogue reads Tavern.txt and shows its
  // one button, Chat.
  void SetUp() override {
    dir.Write("txts/Tavern.txt", Button(0.1, 0.1, 0.2, 0.2, "Chat"));
    dir.Write("txts/Town.txt", Button(0.3, 0.3, 0.4, 0.4, "Tavern"));
    dir.Write("speakers/MasterDoc.txt", {});
    f.CurrentMenu = "Tavern";
    f.ReturnState = StatePlaceMenu;
    f.GameState = StatePlaceMenu;
  }

  void Play(const std::string& name, const std::vector<std::string>& lines) {
    dir.Write("dial/" + name + ".txt", lines);
    f.LoadDialogue(name);
  }
  // Moves the pointer to the middle of answer k (from 1) and clicks.
  void Choose(int k) {
    ASSERT_LE(static_cast<size_t>(k), f.BCoor.size());
    // Answers count from 1 but BCoor from 0. Inside a box, slots 1 to 4 hold left, top, right and
    // bottom as fractions of the surface: edges 0.25 and 0.75 on a width of 1920 give x = 960.
    const CA& r = f.BCoor[k - 1];
    int x = static_cast<int>((r[1] + r[3]) / 2 * f.W), y = static_cast<int>((r[2] + r[4]) / 2 * f.H);
    f.Image1MouseMove(x, y);
    // The click acts on the answer that the move recorded in BAct. If that is another one, the
    // assertion leaves this helper before the click, but not the test that called it.
    ASSERT_EQ(f.BAct, k);
    f.Image1MouseDown(x, y);
  }
  void ClickOffAnswers() {
    f.Image1MouseMove(f.W - 1, f.H - 1);
    f.Image1MouseDown(f.W - 1, f.H - 1);
  }
};

// A block is a requirement, a speaker and a text, then answers of three lines (requirement, text,
// flags) up to "%%"; an empty requirement holds. The closing begins with effects that need no
// requirement, here "2+1", followed by pairs of requirement and effects. "*" separates entries:
// "4-10*gate_repaired" takes 10 from attribute 4 and adds a flag.
const std::vector<std::string> kGate = {
    "",       "Captain", "The gate is broken. What shall we do?",
    "",       "Repair it at once.", "repair",
    "3>20",   "Let the people pay for it.", "tax*angry",
    "%%",
    "angry",  "Captain", "The people will not like this.",
    "%%",
    "==",     "2+1",     "repair", "4-10*gate_repaired", "=="};

}  // namespace

// Attribute 3 at 21 passes "3>20", so both answers are offered. The first sets only repair, so the
// block that needs angry is passed over, and the closing takes attribute 2 from 10 to 11 and
// attribute 4 from 50 to 40.
TEST_F(DialogueRun, TheFirstAnswerSkipsTheAngryBlockAndEndsOnTheSameClick) {
  f.Attrib[2] = 10;
  f.Attrib[3] = 21;
  f.Attrib[4] = 50;
  Play("Gate", kGate);
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.Speaker, "Captain");
  EXPECT_EQ(f.LineSaid, "The gate is broken. What shall we do?");
  EXPECT_EQ(f.Resp, (BTA{"Repair it at once.", "Let the people pay for it."}));
  EXPECT_EQ(f.REff, (BTA{"repair", "tax*angry"}));
  EXPECT_EQ(f.BAct, 0);

  Choose(1);
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.BTarg, BTA{"Chat"});  // the place's menu replaced the answers
  EXPECT_EQ(f.Attrib[2], 11);
  EXPECT_EQ(f.Attrib[4], 40);
  EXPECT_EQ(f.PEff, BTA{"gate_repaired"});
  EXPECT_EQ(f.DEff, BTA{"repair"});
}

TEST_F(DialogueRun, TheSecondAnswerShowsTheAngryBlockThenAnyClickEnds) {
  f.Attrib[3] = 21;
  Play("Gate", kGate);
  Choose(2);
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.LineSaid, "The people will not like this.");
  EXPECT_TRUE(f.Resp.empty());
  EXPECT_EQ(f.DEff, (BTA{"tax", "angry"}));
  ClickOffAnswers();
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.Attrib[2], 1);
  EXPECT_EQ(f.Attrib[4], 0);
  EXPECT_TRUE(f.PEff.empty());
}

TEST_F(DialogueRun, HiddenAnswersTakeNoRoomAndAClickOffTheAnswersDoesNothing) {
  f.Attrib[3] = 20;  // the second answer is not offered
  Play("Gate", kGate);
  ASSERT_EQ(f.Resp, BTA{"Repair it at once."});
  // LAct is the place reached in the script's lines; if it moved here, the dialogue would go on
  // without an answer having been chosen.
  int32_t cursor = f.LAct;
  ClickOffAnswers();
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.LAct, cursor);
  EXPECT_TRUE(f.DEff.empty());

  // With every answer hidden, a click anywhere goes on.
  Play("Hidden", {"", "A", "Listen.", "no", "Never shown.", "x", "%%", "", "A", "Next.", "%%", "=="});
  // The empty list is what lets a click off the answers go on; with an answer on offer, the same
  // click did nothing above.
  EXPECT_TRUE(f.Resp.empty());
  ClickOffAnswers();
  EXPECT_EQ(f.LineSaid, "Next.");
}

TEST_F(DialogueRun, LongLinesWrapAndPushTheNextAnswerDown) {
  std::string said(90, 's'), longAnswer(160, 'a');
  Play("Long", {"", "A", said, "", longAnswer, "", "", "short", "", "%%", "=="});
  // Ninety letters without a space are cut after 88; a hyphen and a line break go in, and the last
  // two letters follow on the next line.
  EXPECT_EQ(f.LineSaid, std::string(88, 's') + "-\r\nss");
  ASSERT_EQ(f.Resp.size(), 2u);
  EXPECT_EQ(WrapForDisplay(longAnswer, 80).Text, f.Resp[0]);
  AnswerBox second = PlaceAnswer(f.W, f.H, 2, 2, 0);
  // Slot 2 is the second box's top, slot 4 below the first box's bottom. Both depend on the
  // wrapped first answer: the 2 that lengthens its own box is also passed for what lies above the
  // second.
  EXPECT_DOUBLE_EQ(f.BCoor[1][2], second.Top);
  EXPECT_DOUBLE_EQ(f.BCoor[0][4], PlaceAnswer(f.W, f.H, 1, 0, 2).Bottom);
}

// An attribute change is one digit, a sign and a number, so "10+5" changes nothing. Requirements
// see the state before the closing: with attribute 3 at 5, "3+10" still leaves "3>5" false and
// "3<6" true, so attribute 9 gains only 2 and ends at 7.
TEST_F(DialogueRun, TheClosingSectionAppliesItsEntriesAfterEvaluatingEveryRequirement) {
  struct Case {
    const char* why;
    std::vector<std::string> lines;
    int32_t attr1, attr3, attr9;  // after the closing, from 5, 5, 5
    BTA peff;
  } cases[] = {
      {"two changes of one attribute add up", {"==", "1+5*1-2", "=="}, 8, 5, 5, {}},
      {"a flag the closing adds is not seen by its own requirements",
       {"==", "late", "late", "9+1", "=="}, 5, 5, 5, {"late"}},
      {"requirements see the attributes from before the closing",
       {"==", "3+10", "3>5", "9+1", "3<6", "9+2", "=="}, 5, 15, 7, {}},
      {"a digit with anything but a sign is neither a change nor a flag",
       {"==", "10+5*1x*7", "=="}, 5, 5, 5, {}},
      {"empty entries are skipped", {"==", "*a**b*", "=="}, 5, 5, 5, {"a", "b"}},
      {"a second \"==\" at once means no effects", {"==", "==", "1+1", "=="}, 5, 5, 5, {}},
      {"lines after the final \"==\" are never read", {"==", "1+1", "==", "1+100", "=="}, 6, 5, 5, {}},
      {"a line with a leading space is not a marker",
       {" ==", "A", "flagged", "%%", "==", "1+1", "=="}, 6, 5, 5, {}},
  };
  for (const Case& c : cases) {
    // Starting from 5 shows a rise, a fall and an untouched value apart. The flags are emptied
    // too, because "late" from one case would otherwise turn up in the next.
    f.Attrib.fill(5);
    f.PEff.clear();
    f.GameState = StatePlaceMenu;
    Play("Closing", c.lines);
    EXPECT_EQ(f.GameState, StatePlaceMenu) << c.why;
    EXPECT_EQ(f.Attrib[1], c.attr1) << c.why;
    EXPECT_EQ(f.Attrib[3], c.attr3) << c.why;
    EXPECT_EQ(f.Attrib[9], c.attr9) << c.why;
    // If "10+5" were read as a change of attribute 10, this would be 10 and not 5.
    EXPECT_EQ(f.Attrib[10], 5) << c.why;
    EXPECT_EQ(f.PEff, c.peff) << c.why;
  }
}

// A daily scene's closing sets its flag every day: the flag is kept once, however
// often it is set. "-x" in a closing is a flag of that name, as ever (a closing has
// no way to take a flag away), and flags already doubled by an older game stay.
TEST_F(DialogueRun, AFlagAlreadySetIsNotAddedAgain) {
  struct Case {
    const char* why;
    BTA before;
    std::vector<std::string> lines;
    BTA after;
  } cases[] = {
      {"set by an earlier scene", {"SealKnown"}, {"==", "SealKnown", "=="}, {"SealKnown"}},
      {"twice in one closing", {}, {"==", "a*b*a", "", "a", "=="}, {"a", "b"}},
      {"beside a new one", {"old"}, {"==", "old*new", "=="}, {"old", "new"}},
      {"a leading minus is part of the name", {"Known"}, {"==", "-Known", "=="}, {"Known", "-Known"}},
      {"an older game's doubles are left", {"Known", "Known"}, {"==", "Known", "=="}, {"Known", "Known"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    f.PEff = c.before;
    f.GameState = StatePlaceMenu;
    Play("Closing", c.lines);
    EXPECT_EQ(f.PEff, c.after);
  }
}

// A portrait that cannot be shown (a name the game refuses, a missing picture, an
// index that cannot be read) is reported, and the block is shown without it: the
// spoken line and its answers are never lost with the face.
TEST_F(DialogueRun, APortraitThatCannotBeShownLeavesTheLineAndTheAnswers) {
  struct Case {
    const char* why;
    // The index holds pairs of lines: a speaker's name, then a picture name without folder or
    // ending, so "hob" means speakers/hob.jpg.
    std::vector<std::string> index;
    std::string reported;
  } cases[] = {
      {"a name that leaves the game folder", {"Hob Furrow", "../hob"}, "names the portrait ../hob"},
      {"a picture that is not there", {"Hob Furrow", "hob"}, "speakers/hob.jpg: cannot open the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    dir.Write("speakers/MasterDoc.txt", c.index);
    game.dialogs.Errors.clear();
    f.GameState = StatePlaceMenu;
    Play("Hob", {"", "Hob Furrow", "Reeve.", "", "Yes?", "", "%%", "==", "=="});
    ASSERT_EQ(game.dialogs.Errors.size(), 1u);
    EXPECT_NE(game.dialogs.Errors[0].find(c.reported), std::string::npos) << game.dialogs.Errors[0];
    EXPECT_EQ(f.GameState, StateDialogue);
    EXPECT_EQ(f.LineSaid, "Reeve.");
    EXPECT_FALSE(f.SpHasImg);
    EXPECT_EQ(f.Resp.size(), 1u);
    Choose(1);
    EXPECT_EQ(f.GameState, StatePlaceMenu) << "the dialogue ends as it would with its portrait";
  }
}

TEST_F(DialogueRun, DecisionFlagsCountInTheClosingButNeverChangeAttributes) {
  Play("Deal", {"", "Hob", "Deal?", "", "Yes.", "3+5*deal", "%%",
                "==", "", "deal", "9+1", "=="});
  Choose(1);
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  // An answer's entries are stored word for word, so "3+5" is a flag of that name and attribute 3
  // stays at 0. The closing's first line is empty, and deal, set by the answer, meets the
  // requirement for "9+1".
  EXPECT_EQ(f.DEff, (BTA{"3+5", "deal"}));
  EXPECT_EQ(f.Attrib[3], 0);
  EXPECT_EQ(f.Attrib[9], 1);
  // They stay visible until the next dialogue is loaded.
  Play("Next", {"", "Hob", "Again.", "%%", "=="});
  EXPECT_TRUE(f.DEff.empty());
}

TEST_F(DialogueRun, FilesThatBreakTheGrammarEndThroughTheWayBack) {
  struct Case {
    const char* why;
    std::vector<std::string> lines;
    // The clicks made here miss the answers, so they end a dialogue only when none is offered. The
    // answer cut short lacks its flags line and must be left out for one click to be enough.
    int clicksToEnd;  // 0: the dialogue ends while it loads
    int32_t attr1;
  } cases[] = {
      {"an empty file", {}, 0, 0},
      {"no closing section", {"", "A", "text", "%%"}, 1, 0},
      {"a block without \"%%\"", {"", "A", "text"}, 1, 0},
      {"an answer cut short", {"", "A", "text", "", "answer"}, 1, 0},
      {"a block without its text", {"", "A"}, 0, 0},
      {"a trailing blank line instead of the closing", {"", "A", "t", "%%", ""}, 1, 0},
      {"a skipped block that runs to the end", {"no", "A", "t", "", "x", "y"}, 0, 0},
      {"a closing without its final \"==\"", {"==", "1+1"}, 0, 1},
      {"a closing requirement without its effect line", {"==", "1+1", "", }, 0, 1},
  };
  for (const Case& c : cases) {
    f.Attrib[1] = 0;
    f.GameState = StatePlaceMenu;
    Play("Broken", c.lines);
    int clicks = 0;
    // The limit of five clicks makes a dialogue that does not end fail the checks below instead of
    // looping for good.
    while (f.GameState == StateDialogue && clicks < 5) {
      ++clicks;
      ClickOffAnswers();
    }
    EXPECT_EQ(f.GameState, StatePlaceMenu) << c.why;
    EXPECT_EQ(clicks, c.clicksToEnd) << c.why;
    EXPECT_EQ(f.Attrib[1], c.attr1) << c.why;
    // An ended dialogue lets its lines go, so the cursor has to go back with them to stay within
    // the list.
    EXPECT_LE(f.LAct, static_cast<int32_t>(f.Texts.size())) << c.why;
  }
}

TEST_F(DialogueRun, ABadClosingEntryNamesItsLineAndTheClosingChangesNothing) {
  struct Case {
    const char* why;
    std::vector<std::string> lines;
    const char* where;  // the file and line the report names
    const char* text;   // and the entry it quotes
  } cases[] = {
      {"a bad entry after good ones on one line", {"==", "1+1*flag*2+oops*3+1", "=="}, "dial/Bad.txt:2: ",
       "2+oops"},
      {"a bad entry on a later line than good ones", {"==", "1-15*flag", "", "5+x", "=="}, "dial/Bad.txt:4: ",
       "5+x"},
  };
  for (const Case& c : cases) {
    f.Attrib.fill(0);
    f.PEff.clear();
    f.GameState = StatePlaceMenu;
    try {
      Play("Bad", c.lines);
      ADD_FAILURE() << c.why << ": a bad number must fail";
    } catch (const GameError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.where), std::string::npos) << c.why << ": " << what;
      EXPECT_NE(what.find(c.text), std::string::npos) << c.why << ": " << what;
    }
    // "1+1" and flag stand before the bad entry in the first case, so zeros and an empty flag list
    // show that one failure keeps the good entries out as well.
    EXPECT_EQ(f.Attrib, AT{}) << c.why;
    EXPECT_TRUE(f.PEff.empty()) << c.why;
    EXPECT_EQ(f.GameState, StateDialogue) << c.why;
    ClickOffAnswers();
    EXPECT_EQ(f.GameState, StatePlaceMenu) << c.why;
    EXPECT_EQ(f.Attrib, AT{}) << c.why << ": the way back applies nothing";
  }

  try {
    Play("BadRequirement", {"", "A", "t", "%%", "3>many", "A", "t", "%%", "=="});
    ClickOffAnswers();
    FAIL() << "a bad requirement must fail";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("dial/BadRequirement.txt:5: "), std::string::npos) << e.what();
  }
  // No answers may remain after the error, or the click below would do nothing and the player
  // could not leave the dialogue.
  EXPECT_TRUE(f.Resp.empty());
  ClickOffAnswers();
  EXPECT_EQ(f.GameState, StatePlaceMenu);
}

TEST_F(DialogueRun, NamesMayHoldSubFoldersButNeverLeaveTheDialogueFolder) {
  Play("Chat/Deep/Hob", {"", "Hob", "Hello.", "%%", "=="});
  EXPECT_EQ(f.LineSaid, "Hello.");
  // A load that succeeds empties DEff, so this planted flag shows whether a refused name was
  // turned away before the old dialogue was touched.
  f.DEff = {"kept"};
  // "Chat/../../x" starts inside the folder and climbs out later, so looking only at how a name
  // begins would not be enough.
  for (const char* bad : {"../txts/Town", "/etc/passwd", "Chat/../../x"}) {
    EXPECT_THROW(f.LoadDialogue(bad), GameError) << bad;
    EXPECT_EQ(f.DEff, BTA{"kept"}) << bad;
  }
  // A missing file fails before anything changes.
  EXPECT_THROW(f.LoadDialogue("Missing"), GameError);
  EXPECT_EQ(f.DEff, BTA{"kept"});
  EXPECT_EQ(f.LineSaid, "Hello.");
}

TEST_F(DialogueRun, TheWayBackFollowsTheReturnState) {
  dir.Write("dial/NewGame/EMaster.txt", {"1", "Second"});
  dir.Write("dial/NewGame/Second.txt", {"", "Guide", "Welcome.", "%%", "=="});
  dir.Write("txts/Credits.txt", {"Thanks"});

  f.ReturnState = StateTown;
  f.CurrentMenu = "Town";
  f.GameState = StateDialogue;
  f.PReturn();
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.BTarg, BTA{"Tavern"});

  f.ReturnState = StateCredits;
  f.GameState = StateDialogue;
  f.PReturn();
  EXPECT_EQ(f.GameState, StateCredits);
  EXPECT_TRUE(f.Timer3.Enabled());

  f.Timer3.SetEnabled(false);
  f.ReturnState = StateIntro;  // the opening's first dialogue leads to the second
  f.GameState = StateDialogue;
  f.PReturn();
  EXPECT_EQ(f.GameState, StateDialogue);
  // The second dialogue gets the town as its way back; if the intro stayed here, ending it would
  // lead into the opening's second dialogue again.
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(f.LineSaid, "Welcome.");
}

TEST_F(DialogueRun, AnEndedDialogueLetsItsLinesGo) {
  // A long dialogue must not stay in memory once the player is back in the place.
  std::vector<std::string> lines = {"", "Bard", "A long song.", "%%", "=="};
  lines.insert(lines.end(), 5000, "");  // closing requirement and effect pairs that do nothing
  lines.push_back("==");
  Play("Song", lines);
  ClickOffAnswers();
  ASSERT_EQ(f.GameState, StatePlaceMenu);
  // Capacity is checked and not size, because clearing a vector brings its size to 0 but keeps the
  // memory.
  EXPECT_EQ(f.Texts.capacity(), 0u);
}
