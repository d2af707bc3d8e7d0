// The content checker over a small, complete story folder: the clean folder gives no
// finding at all, and each seeded mistake gives exactly the findings listed for it.
#include "ContentChecker.h"
#include "Fixture.h"

#include "platform/SystemFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A small but complete story: every file the game reads, every kind of reference.
void WriteCleanStory(const TempDir& d) {
  // 32 × 18 is a small 16:9, the shape of a full-screen background. Town is left out because its
  // picture is a PNG of another shape.
  for (const char* menu : {"MainMenu", "GameMenu", "Market", "DiceGame"})
    d.Picture(std::string("images/") + menu + ".jpg", 90, 90, 90, 32, 18);
  // Each picture in the shape the game draws it in, small.
  const std::pair<const char*, std::pair<int, int>> pictures[] = {
      {"images/sky.jpg", {128, 9}}, {"images/Town.png", {32, 12}}, {"images/coin.png", {19, 12}},
      {"images/cog.png", {8, 8}},   {"images/Action.png", {64, 45}}, {"speakers/hob.jpg", {16, 24}}};
  // The shapes matter, since the checker compares them with the area drawn. Town is 32 × 12, or
  // 8:3, for the lower two thirds of a 16:9 screen, and the portrait is 16 × 24, or 2:3.
  for (const auto& [picture, size] : pictures) d.Picture(picture, 10, 120, 10, size.first, size.second);
  for (int face = 1; face <= 6; ++face)
    d.Picture("images/DiceGame/Dice" + std::to_string(face) + ".png", 250, 250, 250);

  d.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame"),
                                     Button(0.1, 0.3, 0.3, 0.4, "ExitGame")}));
  d.Write("txts/GameMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "Resume"),
                                     Button(0.1, 0.3, 0.3, 0.4, "MainMenu")}));
  d.Write("txts/Town.txt", Join({Button(0.2, 0.2, 0.4, 0.4, "Market"),
                                 Button(0.9, 0.0, 1.0, 0.1, "GameMenu")}));
  // Chat reads the common list Actions/Chat.txt because there is no ChatMarket.txt, while
  // CheckPatrols reads a list with the place's name in it. These buttons are what makes the lists
  // and the dice table reachable.
  d.Write("txts/Market.txt", Join({Button(0.6, 0.1, 0.9, 0.2, "Chat"),
                                   Button(0.6, 0.3, 0.9, 0.4, "CheckPatrols"),
                                   Button(0.6, 0.5, 0.9, 0.6, "Pray"),
                                   Button(0.6, 0.7, 0.9, 0.8, "DiceGame"),
                                   Button(0.6, 0.85, 0.9, 0.95, "Resume")}));
  d.Write("txts/DiceGame.txt", Join({Button(0.4, 0.8, 0.6, 0.9, "Play1c"),
                                     Button(0.7, 0.8, 0.9, 0.9, "Market")}));

  // Pairs of lines: a speaker's name as the dialogues write it, then the name of the portrait,
  // here speakers/hob.jpg.
  d.Write("speakers/MasterDoc.txt", {"Hob", "hob"});
  // Pairs of requirement and dialogue, where the first requirement that holds wins. Chat/Hob is
  // offered until its closing section sets Met; after that the empty requirement leads to
  // Chat/Again.
  d.Write("dial/Actions/Chat.txt", {"-Met", "Chat/Hob", "", "Chat/Again"});
  d.Write("dial/Actions/CheckPatrolsMarket.txt", {"", "Patrol"});
  // The second answer needs attribute 3 above 20, and its decision "stern" is the requirement of
  // block 2. In the closing section the first line applies whatever was answered, adding 5 to
  // attribute 0 and setting Met. After it come pairs: "kind" adds 1 to attribute 7.
  d.Write("dial/Chat/Hob.txt", {"", "Hob", "Good day.",       // block 1
                                "", "Be kind.", "kind",        // answer 1
                                "3>20", "Be stern.", "stern",  // answer 2
                                "%%",
                                "stern", "Hob", "As you wish.", "%%",  // block 2
                                "==", "0+5*Met", "kind", "7+1", "=="});
  // The smallest dialogue there is: no block and an empty closing section. The line after the
  // final "==" draws no finding.
  d.Write("dial/Chat/Again.txt", {"==", "==", "stern"});
  d.Write("dial/Patrol.txt", {"", "", "All is quiet.", "%%", "==", "=="});
  d.Write("dial/NewGame/SMaster.txt",
          {"100", "6", "10", "20", "70", "50", "30", "50", "40", "0", "0", "1", "Open"});
  d.Write("dial/NewGame/EMaster.txt", {"1", "Open"});
  d.Write("dial/NewGame/Open.txt", {"==", "=="});
  // Records of three lines: requirement, chance in ten-thousandths and dialogue. 5000 is thus a
  // chance of one half. Testing Met here as well keeps it a flag that more than one place depends
  // on, which the map test uses.
  d.Write("dial/EventsMaster.txt", {"Met*%2000", "5000", "Events/Visit"});
  // The number stands alone on the first line; the words under it are a remark and give no
  // finding.
  d.Write("txts/EventRest.txt", {"120", "two hours of town time after each scene"});
  d.Write("txts/Story.txt", {"escape=on"});
  d.Write("dial/Events/Visit.txt", {"==", "=="});
  // The ending refuses the flag Ended, and the dialogue Ending sets it on the next line. This pair
  // is what keeps the ending from repeating, and breaking it is one of the seeded mistakes.
  d.Write("txts/EndingReqr.txt", {"Met*-Ended*0>1000"});
  d.Write("dial/Ending.txt", {"==", "Ended", "=="});
  d.Write("txts/Credits.txt", {"Written by us", "", "Thank you for playing"});
  // Pairs of requirement and picture. A layer may test @night without the clock-conditions switch,
  // which is not on here; a requirement in an action list needs that switch.
  d.Write("txts/TownLayers.txt", {"Met*@night", "lamps"});
  d.Picture("images/lamps.png", 250, 200, 80, 32, 12);

  // A real track (85 s) from the game's own soundtrack.
  fs::create_directories(fs::path(d.Path()) / "soundtrack");
  // The checker compares the listed length with the real one, so the track must be genuine Ogg
  // Vorbis and its 85 seconds must agree with both playlists below.
  fs::copy_file(fs::path(VELLMOOR_SOURCE_DIR) / "data/soundtrack/town_square.ogg",
                fs::path(d.Path()) / "soundtrack/tune.ogg");
  // The number of tracks, then a name and a length in seconds for each.
  d.Write("soundtrack/MasterFile.txt", {"1", "tune", "85"});
  d.Write("soundtrack/CreditsFile.txt", {"1", "tune", "85"});
}

// The findings as printed, with the folder's own path taken out for readability.
std::vector<std::string> Check(const TempDir& d) {
  // The tests that build a ContentChecker themselves make this call first, since the checker opens
  // and decodes the story's pictures.
  StartPictures();
  ContentChecker checker(d.Path());
  std::vector<std::string> lines;
  for (const Finding& f : checker.Run().Sorted()) {
    std::string line = FormatFinding(f);
    // Cuts out the folder wherever it occurs in the line, because a message can name it more than
    // once and a temporary folder has a new name in each run. The extra 1 is the slash, so what is
    // left starts with a name such as "txts/Town.txt". Each turn shortens the line, so the loop
    // ends.
    for (size_t at; (at = line.find(d.Path() + "/")) != std::string::npos;)
      line.erase(at, d.Path().size() + 1);
    lines.push_back(line);
  }
  return lines;
}

// The baseline for the seeded mistakes: were the clean folder to give a finding, it would turn up
// in their lists too. The second half runs the program itself, which prints its summary even when
// there is nothing to report.
TEST(LintCleanStory, GivesNoFindingAndExitsZero) {
  TempDir d;
  WriteCleanStory(d);
  EXPECT_EQ(Check(d), std::vector<std::string>{});

  std::ostringstream out;
  const char* argv[] = {"vellmoor-lint", d.Path().c_str()};
  EXPECT_EQ(RunLint(2, argv, out), 0);
  EXPECT_EQ(out.str(), "0 errors, 0 warnings, 0 notes\n");
}

struct SeededMistake {
  // Also becomes the name of the test, so it has to stay distinct once its punctuation has turned
  // into underscores.
  const char* name;
  // Gets the clean story already written and spoils it by overwriting, renaming or removing files.
  std::function<void(const TempDir&)> seed;
  std::vector<std::string> findings;  // a line ending in "..." matches by its beginning
};

void ExpectFindings(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  // A fatal check, because the loop indexes both lists by the length of one. On a mismatch it
  // prints what was found, which is the quickest way to see the extra or lacking finding.
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (size_t i = 0; i < want.size(); ++i) {
    const std::string& w = want[i];
    // Used where the end of a message is left open. The size test keeps a bare "..." from matching
    // every line.
    if (w.size() > 3 && w.compare(w.size() - 3, 3, "...") == 0)
      EXPECT_EQ(got[i].substr(0, w.size() - 3), w.substr(0, w.size() - 3)) << got[i];
    else
      EXPECT_EQ(got[i], w);
  }
}

const std::vector<SeededMistake> kMistakes = {
    // --- menus
    {"bad edge number",
     [](const TempDir& d) {
       d.Write("txts/Town.txt", Join({Button(0.2, 0.2, 0.4, 0.4, "Market"),
                                      {"0,9", "0", "1", "0.1", "GameMenu", ""}}));
     },
     {"txts/Town.txt:7: error: expected a button edge (a number such as 0.25): \"0,9\""}},
    {"record cut short inside its edges",
     [](const TempDir& d) { d.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame"), {"0.1", "0.3"}})); },
     {"txts/MainMenu.txt:9: error: expected a button edge (a number such as 0.25): \"\""}},
    {"target names a menu without a button file",
     [](const TempDir& d) {
       d.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame"),
                                          Button(0.1, 0.3, 0.3, 0.4, "Options")}));
       d.Picture("images/Options.jpg", 1, 2, 3, 32, 18);
     },
     {"txts/MainMenu.txt:11: error: the menu \"Options\" does not exist: txts/Options.txt cannot "
      "be opened"}},
    {"target names a menu without its picture",
     [](const TempDir& d) {
       // The mirror of the case before: now the button file exists and the picture does not.
       d.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame"),
                                          Button(0.1, 0.3, 0.3, 0.4, "Options")}));
       d.Write("txts/Options.txt", Button(0.1, 0.1, 0.3, 0.2, "PauseMenu"));
     },
     {"txts/MainMenu.txt:11: error: images/Options.jpg: cannot open the file (..."}},
    {"pictures drawn in another shape than they have",
     [](const TempDir& d) {
       // 32 / 18 is 1.78, narrower than the 2.67 it is drawn at, so it shows stretched. 24 / 24 is
       // 1.00, wider than 0.67, so it shows squeezed.
       d.Picture("images/Town.png", 10, 120, 10, 32, 18);  // 16:9, drawn 8:3
       d.Picture("speakers/hob.jpg", 10, 120, 10, 24, 24);  // square, drawn 2:3
     },
     {"images/Town.png:1: warning: the picture is 32 × 18 (aspect 1.78), but the town picture is drawn the lower "
      "two thirds of the screen (aspect 2.67): it shows stretched wide",
      "speakers/hob.jpg:1: warning: the picture is 24 × 24 (aspect 1.00), but a portrait is drawn 2:3 (aspect "
      "0.67): it shows squeezed narrow"}},
    {"a sky layer in the town's shape; the town's layers and another sky layer in theirs",
     [](const TempDir& d) {
       // Half the height of a 16:9 screen doubles the aspect to 3.56, which is 32 × 9. Clouds has
       // that shape and passes, while Night is 32 × 12. The same 32 × 12 is right for lamps, which
       // is judged as a town layer because it is not under Sky/.
       d.Write("txts/TownLayers.txt", {"@night", "Sky/Night", "", "Sky/Clouds", "@night", "lamps"});
       d.Picture("images/Sky/Night.png", 10, 10, 40, 32, 12);  // 8:3, drawn over the top half
       d.Picture("images/Sky/Clouds.png", 10, 10, 40, 32, 9);
       d.Picture("images/lamps.png", 10, 10, 40, 32, 12);
     },
     {"images/Sky/Night.png:1: warning: the picture is 32 × 12 (aspect 2.67), but a sky layer is drawn over the "
      "top half of the screen (aspect 3.56): it shows stretched wide"}},
    {"picture saved under another extension",
     [](const TempDir& d) {
       // The suggestion comes from a file of the same name with another extension. Renaming alone
       // is no remedy for the game, which asks for Market.jpg by its full name.
       std::filesystem::rename(d.Path() + "/images/Market.jpg", d.Path() + "/images/Market.png");
     },
     {"txts/Town.txt:5: error: images/Market.jpg: cannot open the file (No such file or directory); did you mean "
      "Market.png? (the game opens Market.jpg, a JPEG picture)"}},
    {"a frame picture whose corners leave the labels no room",
     [](const TempDir& d) {
       d.Picture("images/Button.png", 200, 180, 140, 1920, 1080);
       d.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame", "New Game"),
                                          Button(0.1, 0.3, 0.8, 0.4, "ExitGame", "Leave"),
                                          Button(0.1, 0.5, 0.9, 0.6, "ExitGame")}));
     },
     {"images/Button.png:1: warning: the frame picture is 1920 × 1080, so its corners are drawn 640 × 360 on a 1920 × "
      "1080 screen (a third of the picture each way); they leave 2 labelled buttons less than half their width for "
      "the label, the narrowest txts/MainMenu.txt:1 (\"New Game\", 384 pixels wide, 0 left between the corners): "
      "paint a smaller frame (its corners at the size they are drawn)"}},
    {"a frame picture of a fitting size",
     [](const TempDir& d) {
       d.Picture("images/Button.png", 200, 180, 140, 48, 48);
       d.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame", "New Game"),
                                          Button(0.1, 0.3, 0.3, 0.4, "ExitGame", "Leave")}));
     },
     {}},
    {"a town picture clear below the sky band; clear above it is the sky's",
     [](const TempDir& d) { d.ClearRows("images/Town.png", 32, 12, 0, 5); },  // the sky ends at row 3
     {"images/Town.png:1: warning: the picture is see-through in 2 rows below the sky (rows 3 to 4 of 12; the sky "
      "ends at row 3, a quarter of the way down): the game shows white there, not sky"}},
    {"a town picture clear only where the sky shows",
     [](const TempDir& d) { d.ClearRows("images/Town.png", 32, 12, 0, 3); },
     {}},
    {"picture that does not decode",
     [](const TempDir& d) { d.WriteRaw("images/Market.jpg", "not a picture"); },
     {"txts/Town.txt:5: error: images/Market.jpg: is not a JPEG or PNG picture (..."}},
    {"unknown action in a place",
     [](const TempDir& d) {
       // Action names are compared with their case, so "pray" is unknown although Pray exists. The
       // other three buttons stay so that their lists and the dice table remain reachable and add
       // no notes. A place without Resume gives no finding.
       d.Write("txts/Market.txt", Join({Button(0.6, 0.1, 0.9, 0.2, "pray"),
                                        Button(0.6, 0.3, 0.9, 0.4, "Chat"),
                                        Button(0.6, 0.5, 0.9, 0.6, "CheckPatrols"),
                                        Button(0.6, 0.7, 0.9, 0.8, "DiceGame")}));
     },
     {"txts/Market.txt:5: error: \"pray\" is no action of a place: the button does nothing; did "
      "you mean Pray? (a place's buttons take Sit, Pray, ManageGuards, HireGuard, FireGuard, "
      "Donate, CheckReputation, CheckProsperity, CheckPopulation, CheckPatrols, "
      "CheckCriminality, Chat, AttendMass, DiceGame, Resume)"}},
    {"dice table without Play1c",
     [](const TempDir& d) { d.Write("txts/DiceGame.txt", Button(0.7, 0.8, 0.9, 0.9, "Market")); },
     {"txts/DiceGame.txt:1: error: the dice table has no \"Play1c\" button: no round can be played"}},
    {"empty and outside rectangles",
     [](const TempDir& d) {
       // The first rectangle has its left edge at 0.3 and its right at 0.1, so nothing can lie in
       // it. The second ends at 1.2, beyond the edge of the screen but still partly on it.
       d.Write("txts/GameMenu.txt", Join({Button(0.3, 0.1, 0.1, 0.2, "Resume"),
                                          Button(0.1, 0.3, 1.2, 0.4, "MainMenu")}));
     },
     {"txts/GameMenu.txt:1: warning: the button's rectangle is empty (left 0.3, top 0.1, right "
      "0.1, bottom 0.2): it can never be hovered or clicked",
      "txts/GameMenu.txt:7: warning: the button's rectangle reaches outside the screen (edges "
      "are fractions from 0 to 1)"}},
    {"button without a target",
     [](const TempDir& d) { d.Write("txts/Town.txt", Join({Button(0.2, 0.2, 0.4, 0.4, "Market"), {"0.9", "0", "1", "0.1"}})); },
     {"txts/Town.txt:11: error: the button has no target"}},
    {"menu name leaving the folder",
     [](const TempDir& d) { d.Write("txts/MainMenu.txt", Button(0.1, 0.1, 0.3, 0.2, "../secret")); },
     {"txts/MainMenu.txt:5: error: the menu name \"../secret\" leaves the game folder (absolute "
      "or with \"..\"); refused"}},
    {"town layers: a missing picture and a requirement without its picture",
     [](const TempDir& d) { d.Write("txts/TownLayers.txt", {"Met*@night", "lamp", "1>x"}); },
     {"txts/TownLayers.txt:2: error: images/lamp.png: cannot open the file (...",
      "txts/TownLayers.txt:3: error: the requirement has no picture name after it"}},

    {"menu name with a typo, and a mistake behind it",
     [](const TempDir& d) {
       // One wrong letter cuts off the whole Market: its menu, the dice table and both action
       // lists get a note each. The dialogues get none, because the lists still name them.
       d.Write("txts/Town.txt", Join({Button(0.2, 0.2, 0.4, 0.4, "Markt"),
                                      Button(0.9, 0.0, 1.0, 0.1, "GameMenu")}));
       // The zero in "3>2O" is a capital O. The error must be found although no button leads here
       // any more, which shows that a broken link does not stop the checks behind it.
       d.Write("dial/Chat/Hob.txt", {"", "Hob", "Good day.", "", "Be kind.", "kind",
                                     "3>2O", "Be stern.", "stern", "%%", "stern", "Hob",
                                     "As you wish.", "%%", "==", "0+5*Met", "kind", "7+1", "=="});
     },
     {"dial/Actions/Chat.txt:1: note: no place's button ever reads this list",
      "dial/Actions/CheckPatrolsMarket.txt:1: note: no place's button ever reads this list",
      "dial/Chat/Hob.txt:7: error: \"3>2O\" does not end in a whole number",
      "txts/DiceGame.txt:1: note: no button or screen ever opens this menu",
      "txts/Market.txt:1: note: no button or screen ever opens this menu",
      "txts/Town.txt:5: error: the menu \"Markt\" does not exist: txts/Markt.txt cannot be "
      "opened; did you mean Market?"}},

    // --- encodings
    {"UTF-16 and a byte-order mark",
     [](const TempDir& d) {
       // The length is passed because a string made from the literal alone would end at the first
       // NUL. Two bytes of mark and twelve of text make 14. For such a file the encoding is the
       // single finding; its contents are not judged as a dialogue.
       d.WriteRaw("dial/Patrol.txt", std::string("\xFF\xFE=\0=\0\r\0\n\0=\0=\0", 14));
       d.WriteRaw("txts/Credits.txt", "\xEF\xBB\xBFWritten by us\r\n");
     },
     {"dial/Patrol.txt:1: error: the file is UTF-16 (little-endian, with a byte-order mark); "
      "save it as UTF-8 or 8-bit text",
      "txts/Credits.txt:1: error: the file begins with a UTF-8 byte-order mark; save it without "
      "one (\"UTF-8\", not \"UTF-8 with BOM\")"}},
    {"a NUL byte, and UTF-16 without a byte-order mark",
     [](const TempDir& d) {
       d.WriteRaw("txts/Credits.txt", std::string("Written\r\nby\0us\r\n", 15));
       d.WriteRaw("dial/Patrol.txt", std::string("=\0=\0\r\0\n\0=\0=\0", 12));
     },
     {"dial/Patrol.txt:1: error: a NUL byte at line 1: it looks like UTF-16 without a byte-order mark; "
      "save it as UTF-8 or 8-bit text",
      "txts/Credits.txt:2: error: a NUL byte at line 2; remove it"}},

    // --- dialogues
    {"missing %% between blocks",
     [](const TempDir& d) {
       d.Write("dial/Patrol.txt", {"", "Hob", "Stop there.", "", "Hob", "Who goes there?", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:4: error: a \"%%\" is missing before this line: the next block is read "
      "as an answer, and its speaker \"Hob\" is offered as one"}},
    {"spaces and tabs around flags",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {" -Met", "", "A.", "%%", "==", "Seen\t", "=="}); },
     {"dial/Patrol.txt:1: error: \"\u2420-Met\" has a space or tab in it, which becomes part of "
      "the flag's name",
      "dial/Patrol.txt:1: error: the flag \" -Met\" is tested but never set anywhere; did you mean Met? (set at "
      "dial/Chat/Hob.txt:16)",
      "dial/Patrol.txt:6: error: \"Seen\u2409\" has a space or tab in it, which becomes part of "
      "the flag's name",
      "dial/Patrol.txt:6: note: the flag \"Seen\t\" is set but never tested"}},
    {"wrap cutting a word",
     [](const TempDir& d) {
       // 4 + 95 + 1 = 100 bytes. A word of 95 letters fits no row of 90 wherever the line is
       // broken, so it has to be cut.
       d.Write("dial/Patrol.txt", {"", "", "See " + std::string(95, 'w') + ".", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:3: warning: the game's wrap cuts a word of this spoken line (100 bytes, "
      "wrapped at 90): \"wwwwwwwwwwwwwwwwwwwwwwww-\""}},
    {"a story that reflows: no wrap after a count of characters, but a word wider than the frame",
     [](const TempDir& d) {
       d.Write("txts/Story.txt", {"reflow=on"});
       d.Write("dial/Patrol.txt", {"", "", "See " + std::string(95, 'w') + ".", "%%", "", "", "See " + std::string(30, 'w') + ".",
                                   "%%", "==", "=="});
     },
     {"dial/Patrol.txt:3: warning: this line cannot fit the dialogue's frame on a ..."}},
    {"a block too long for the dialogue's frame at the smallest size",
     [](const TempDir& d) {
       std::string line;
       for (int i = 0; i < 40; ++i) line += "The patrol walked the walls and found nothing at all, again and again. ";
       const std::string answer(10, 'a');
       d.Write("dial/Patrol.txt", {"", "", line, "", answer, "", "", answer, "", "%%", "", "", "Short.", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:3: warning: this line and its 2 answers cannot fit the dialogue's frame on a ..."}},
    {"an action text too long for its panel at the smallest size",
     [](const TempDir& d) {
       std::string text;
       for (int i = 0; i < 60; ++i) text += "You pray for {people} souls and the prayer goes on. ";
       d.Write("txts/ActionTexts.txt", {"Pray=A short prayer.", "Pray.Again=" + text});
     },
     {"txts/ActionTexts.txt:2: warning: the text cannot fit the action panel on a ..."}},
    {"characters no installed face draws",
     [](const TempDir& d) {
       // U+10FFFD is private use: no face has it. The accented letters are drawn, and a
       // Latin-1 byte (not UTF-8) is read as the letter it stands for.
       d.Write("dial/Patrol.txt", {"", "", "H\u00E9l\u00E8ne: all is quiet \U0010FFFD.", "", "Caf\xE9", "",
                                   "", "Ask \U0010FFFD\U0010FFFD", "", "%%", "==", "=="});
       // The credits are drawn on the screen like the dialogues, so their characters are checked
       // too.
       d.Write("txts/Credits.txt", {"Thanks \U0010FFFD"});
     },
     {"dial/Patrol.txt:3: warning: no installed face draws the character U+10FFFD \"\U0010FFFD\": "
      "the player sees a gap or a box",
      "dial/Patrol.txt:8: warning: no installed face draws the character U+10FFFD \"\U0010FFFD\": "
      "the player sees a gap or a box",
      "txts/Credits.txt:1: warning: no installed face draws the character U+10FFFD \"\U0010FFFD\": "
      "the player sees a gap or a box"}},
    {"answer flag tested in another dialogue",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"kind", "", "You were kind.", "%%", "==", "=="}); },
     {"dial/Patrol.txt:1: warning: \"kind\" is an answer flag of dial/Chat/Hob.txt:6; answer "
      "flags last only for their dialogue, so this test never sees it (set it in a closing "
      "section to keep it)"}},
    {"block without its %%",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"", "", "All is quiet.", "==", "=="}); },
     {"dial/Patrol.txt:5: error: the file ends inside an answer",
      "dial/Patrol.txt:5: error: the block starting at line 1 has no \"%%\""}},
    {"answer of two lines",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"", "", "Well?", "", "Yes.", "%%", "==", "=="}); },
     {"dial/Patrol.txt:4: error: an answer needs three lines: requirement, text, decision",
      "dial/Patrol.txt:8: error: the file ends inside an answer",
      "dial/Patrol.txt:8: error: the block starting at line 1 has no \"%%\""}},
    {"file ending inside a block",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"", "", "All is quiet.", "", "Go on.", "go"}); },
     {"dial/Patrol.txt:6: error: the block starting at line 1 has no \"%%\"",
      "dial/Patrol.txt:6: note: the flag \"go\" is set but never tested"}},
    {"closing section without its final ==",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"==", "7+1"}); },
     {"dial/Patrol.txt:2: error: the closing section has no final \"==\""}},
    {"no closing section",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"", "", "All is quiet.", "%%"}); },
     {"dial/Patrol.txt:4: error: the file has no closing section (\"==\")"}},
    {"stray %%",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"%%", "==", "=="}); },
     {"dial/Patrol.txt:1: error: a stray \"%%\" where a block's requirement line belongs",
      "dial/Patrol.txt:3: error: the block starting at line 1 has no \"%%\""}},
    {"requirement number and attribute digits",
     [](const TempDir& d) {
       d.Write("dial/Patrol.txt", {"3>x", "", "A.", "%%", "10>5", "", "B.", "%%",
                                   "3=5", "", "C.", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:1: error: \"3>x\" does not end in a whole number",
      "dial/Patrol.txt:5: error: \"10>5\" can never hold: attributes are addressed by one digit, "
      "so this tests attribute 1 with the operator \"0\"",
      "dial/Patrol.txt:5: warning: this block can never be shown",
      "dial/Patrol.txt:9: error: \"3=5\" can never hold: an attribute digit must be followed by "
      "\"<\" or \">\"",
      "dial/Patrol.txt:9: warning: this block can never be shown"}},
    {"conditions that test nothing",
     [](const TempDir& d) {
       d.Write("dial/Patrol.txt", {"-3>5*Met", "", "A.", "%%", "%100*Met", "", "B.", "%%",
                                   "Met**-Met", "", "C.", "%%", "Met*-Met", "", "D.", "%%",
                                   "==", "=="});
     },
     {"dial/Patrol.txt:1: warning: \"-3>5\" always passes: a negated comparison is not used",
      "dial/Patrol.txt:5: warning: \"Met\" is never examined: the condition before it decides "
      "the requirement on its own",
      "dial/Patrol.txt:9: error: empty condition in \"Met**-Met\" (a stray \"*\" or \"-\"): "
      "the requirement never holds",
      "dial/Patrol.txt:9: warning: \"-Met\" is never examined: the condition before it decides "
      "the requirement on its own",
      "dial/Patrol.txt:9: warning: this block can never be shown",
      "dial/Patrol.txt:13: warning: \"Met*-Met\" can never hold: it wants the flag \"Met\" and "
      "its absence",
      "dial/Patrol.txt:13: warning: this block can never be shown"}},
    {"effect entries",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"==", "10+5*0+abc*4x*2-1", "=="}); },
     {"dial/Patrol.txt:2: error: \"10+5\" changes nothing: attributes are addressed by one "
      "digit, and attribute 10 cannot be changed",
      "dial/Patrol.txt:2: error: \"0+abc\" does not end in a whole number",
      "dial/Patrol.txt:2: error: \"4x\" changes nothing and sets no flag: an attribute digit "
      "must be followed by \"+\" or \"-\""}},
    {"decision entries shaped like changes",
     [](const TempDir& d) {
       // The same text means different things by its place. In a closing section "0-5" would take
       // 5 from attribute 0; in an answer's decision it is merely a flag of that name. And
       // "-angry" as a requirement means that "angry" is absent, so a flag so named cannot be
       // asked for.
       d.Write("dial/Patrol.txt", {"", "", "Well?", "", "Pay.", "0-5*-angry", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:6: warning: \"0-5\" changes no attribute: an answer's entries are flags; "
      "attribute changes belong in the closing section",
      "dial/Patrol.txt:6: warning: the decision flag \"-angry\" can never be tested (a "
      "requirement reads its first character as an operator)"}},
    {"priced answers: one a poorer treasury hides, one with its unaffordable twin",
     [](const TempDir& d) {
       // Attribute 0 is the treasury. "0>3" needs a twin under "0<4", which for whole numbers is
       // its exact opposite, and has none. The second block pairs "0>1" with "0<2" and passes. The
       // condition Met before the price does not hide it from the check.
       d.Write("dial/Patrol.txt", {"", "", "Torches?", "Met*0>3", "Four coins.", "", "", "No.", "",
                                   "%%",
                                   "", "", "Candles?", "0>1", "Two coins.", "", "0<2",
                                   "Two coins (you have none).", "", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:4: note: this answer needs more than 3 coins, and a poorer treasury hides "
      "it without a word; a twin answer under \"0<4\" can show it as a choice the player cannot "
      "afford"}},
    {"speaker without a portrait",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"", "Hobb", "Hi.", "%%", "==", "=="}); },
     {"dial/Patrol.txt:2: warning: the speaker \"Hobb\" has no portrait in speakers/MasterDoc.txt; did you mean "
      "Hob?"}},
    {"portrait missing",
     [](const TempDir& d) { d.Write("speakers/MasterDoc.txt", {"Hob", "hobb"}); },
     {"speakers/MasterDoc.txt:2: error: speakers/hobb.jpg: cannot open the file (..."}},
    // The message is UTF-8 whatever the file's bytes; the game sees two speakers.
    {"speaker written in Latin-1 here and in UTF-8 in the index",
     [](const TempDir& d) {
       // The two names show the same letters, but one has the single byte EB where the other has
       // the pair C3 AB.
       d.Write("speakers/MasterDoc.txt", {"Hob", "hob", "Zo\xC3\xAB", "hob"});
       d.Write("dial/Patrol.txt", {"", "Zo\xEB", "All is quiet.", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:2: error: the speaker \"Zo\xC3\xAB\" is written in Latin-1 here and in UTF-8 at "
      "speakers/MasterDoc.txt:3; the game compares the bytes..."}},

    // --- lists
    {"events: chance, dialogue, cut short",
     [](const TempDir& d) {
       d.Write("dial/EventsMaster.txt", {"Met", "often", "Events/Visit", "Met", "0",
                                         "Events/Gone", "", "100"});
     },
     {"dial/EventsMaster.txt:2: error: the chance must be a whole number (ten-thousandths): \"often\"",
      "dial/EventsMaster.txt:5: warning: a chance of 0 never fires",
      "dial/EventsMaster.txt:6: error: dial/Events/Gone.txt: cannot open the file (No such file or directory)",
      "dial/EventsMaster.txt:7: error: the last event is cut short: an event is a requirement, a "
      "chance and a dialogue name"}},
    {"action list: odd lines, unreachable record",
     [](const TempDir& d) { d.Write("dial/Actions/Chat.txt", {"", "Chat/Hob", "Met", "Chat/Again", "Met"}); },
     {"dial/Actions/Chat.txt:3: warning: never reached: an earlier requirement always holds",
      "dial/Actions/Chat.txt:5: error: the requirement has no dialogue name after it"}},
    {"place's own chat list replaces the common one",
     [](const TempDir& d) { d.Write("dial/Actions/ChatMarket.txt", {"", "Chat/Gone"}); },
     {"dial/Actions/Chat.txt:1: note: no place's button ever reads this list",
      "dial/Actions/ChatMarket.txt:2: error: dial/Chat/Gone.txt: cannot open the file (No such "
      "file or directory)"}},
    {"patrol list missing",
     [](const TempDir& d) { fs::remove(fs::path(d.Path()) / "dial/Actions/CheckPatrolsMarket.txt"); },
     {"dial/Patrol.txt:1: note: no menu, list or event ever starts this dialogue",
      "txts/Market.txt:11: error: dial/Actions/CheckPatrolsMarket.txt: cannot open the file (No "
      "such file or directory)"}},
    {"new-game lists: attribute and count",
     [](const TempDir& d) {
       d.Write("dial/NewGame/SMaster.txt",
               {"100", "six", "10", "20", "70", "50", "30", "50", "40", "0", "0", "2", "Open"});
       d.Write("dial/NewGame/EMaster.txt", {"1", "Open", "Spare"});
     },
     {"dial/NewGame/EMaster.txt:3: warning: the count says 1 names, so the 1 lines from here are "
      "never read",
      "dial/NewGame/SMaster.txt:2: error: attribute 1 must be a whole number: \"six\"",
      "dial/NewGame/SMaster.txt:12: error: the count says 2 names but 1 follow"}},
    {"ending: empty requirement, no Ending dialogue",
     [](const TempDir& d) {
       d.Write("txts/EndingReqr.txt", {""});
       fs::remove(fs::path(d.Path()) / "dial/Ending.txt");
     },
     {"txts/EndingReqr.txt:1: warning: an empty requirement starts the ending in the first "
      "minute in the town",
      "txts/EndingReqr.txt:1: error: dial/Ending.txt: cannot open the file (No such file or "
      "directory)"}},
    {"ending that nothing stops from repeating",
     [](const TempDir& d) { d.Write("txts/EndingReqr.txt", {"Met*0>1000"}); },
     {"dial/Ending.txt:2: note: the flag \"Ended\" is set but never tested",
      "txts/EndingReqr.txt:1: warning: the \"Ending\" dialogue sets none of the flags this "
      "requirement refuses, so the ending and the credits repeat for as long as it holds "
      "(refuse a flag here, such as \"-EndingSeen\", and set it in dial/Ending.txt)"}},
    {"event rest: not a number",
     [](const TempDir& d) { d.Write("txts/EventRest.txt", {"two hours"}); },
     {"txts/EventRest.txt:1: error: expected the events' rest after a scene (a whole number of "
      "game minutes): \"two hours\""}},
    {"event rest: longer than a week",
     [](const TempDir& d) { d.Write("txts/EventRest.txt", {"20000"}); },
     {"txts/EventRest.txt:1: error: the events' rest must be from 0 to 10080 game minutes (a "
      "week): \"20000\""}},
    {"story settings: misspelt key, bad value, no equals sign; comments pass",
     [](const TempDir& d) {
       d.Write("txts/Story.txt", {"# the story's switches", "", "escpe=on", "escape=yes", "escape"});
     },
     {"txts/Story.txt:3: warning: unknown setting \"escpe\"; the game passes over it; did you "
      "mean escape?",
      "txts/Story.txt:4: error: \"escape\" takes \"on\" or \"off\": \"escape=yes\"",
      "txts/Story.txt:5: error: expected a setting as key=value: \"escape\""}},
    {"story settings: larger than the game reads",
     [](const TempDir& d) { d.WriteRaw("txts/Story.txt", "escape=on\n" + std::string(17 * 1024 * 1024 - 11, '#') + "\n"); },
     {"txts/Story.txt:1: error: txts/Story.txt: is too large for a list (17 MB; at most 16 MB); the game reads "
      "none of its settings and plays with every switch off"}},
    {"event rest: no file is no rest",
     [](const TempDir& d) { fs::remove(fs::path(d.Path()) / "txts/EventRest.txt"); },
     {}},
    {"credits missing",
     [](const TempDir& d) { fs::remove(fs::path(d.Path()) / "txts/Credits.txt"); },
     {"txts/Credits.txt:1: error: txts/Credits.txt: cannot open the file (No such file or directory)"}},

    // --- playlists
    {"playlist: short length, wrong length, missing track, count",
     [](const TempDir& d) {
       d.Write("soundtrack/MasterFile.txt", {"3", "tune", "5", "tune", "120", "gone", "90"});
       d.Write("soundtrack/CreditsFile.txt", {"2", "tune", "85"});
     },
     {"soundtrack/CreditsFile.txt:1: error: the count says 2 tracks but 1 follow",
      "soundtrack/MasterFile.txt:3: error: a track must be listed longer than 5 seconds (it fades "
      "out 5 seconds before its end)",
      "soundtrack/MasterFile.txt:3: warning: listed as 5 s but soundtrack/tune.ogg lasts 85 s",
      "soundtrack/MasterFile.txt:5: warning: listed as 120 s but soundtrack/tune.ogg lasts 85 s",
      "soundtrack/MasterFile.txt:6: error: soundtrack/gone.ogg is missing or is not an Ogg "
      "Vorbis file"}},
    {"track that is not Ogg",
     [](const TempDir& d) { d.WriteRaw("soundtrack/tune.ogg", std::string(5000, 'x')); },
     {"soundtrack/CreditsFile.txt:2: error: soundtrack/tune.ogg is missing or is not an Ogg "
      "Vorbis file",
      "soundtrack/MasterFile.txt:2: error: soundtrack/tune.ogg is missing or is not an Ogg "
      "Vorbis file"}},

    // --- the clock in requirements, the story's words, the town's voices
    {"clock condition without the story's switch",
     [](const TempDir& d) { d.Write("dial/Actions/CheckPatrolsMarket.txt", {"@hour>5", "Patrol"}); },
     {"dial/Actions/CheckPatrolsMarket.txt:1: warning: \"@hour>5\" is a story flag here, never the "
      "clock: switch on clock-conditions in txts/Story.txt to test the hour or the day",
      "dial/Actions/CheckPatrolsMarket.txt:1: warning: the flag \"@hour>5\" is tested but never set anywhere"}},
    {"clock conditions the clock never meets",
     [](const TempDir& d) {
       // With the switch on, the conditions are read as the clock; in the case before, the same
       // kind of text was an ordinary flag. The hour ends at 23, so more than 23 cannot be. The
       // third record, "-@night", is sound and draws nothing, which shows that the two before it
       // do not hide it.
       d.Write("txts/Story.txt", {"clock-conditions=on"});
       d.Write("dial/Actions/CheckPatrolsMarket.txt", {"@hour>23", "Patrol", "@day>", "Patrol", "-@night", "Patrol"});
     },
     {"dial/Actions/CheckPatrolsMarket.txt:1: warning: \"@hour>23\" can never hold: the hour runs from 0 to 23",
      "dial/Actions/CheckPatrolsMarket.txt:1: warning: this dialogue can never be chosen",
      "dial/Actions/CheckPatrolsMarket.txt:3: error: \"@day>\" does not end in a whole number",
      "dial/Actions/CheckPatrolsMarket.txt:3: warning: this dialogue can never be chosen"}},
    {"action texts: unknown key, place and placeholder, a line without a key",
     [](const TempDir& d) { d.Write("txts/ActionTexts.txt", {"Donnate=x", "Tavern.Pray=y", "Pray={respcet}", "nothing"}); },
     {"txts/ActionTexts.txt:1: warning: unknown action text \"Donnate\"; the game passes over it; did you mean Donate?",
      "txts/ActionTexts.txt:2: warning: \"Tavern\" is no place of the town, so this text is never said",
      "txts/ActionTexts.txt:3: warning: \"{respcet}\" is no placeholder: the game shows it as written...",
      "txts/ActionTexts.txt:4: error: expected an action's text as KEY=text: \"nothing\""}},
    {"town voices without their minutes",
     [](const TempDir& d) { d.Write("txts/TownVoices.txt", {"often", "", "A bell."}); },
     {"txts/TownVoices.txt:1: error: expected the minutes between two voices, 1 to 1440: \"often\""}},

    // --- story flags
    {"flags tested but never set, set but never tested",
     [](const TempDir& d) {
       // The two directions differ in weight. A test of a flag that nothing sets makes its block
       // unreachable, hence a warning; a flag that nobody tests does no harm to the play and is a
       // note.
       d.Write("dial/Patrol.txt", {"Ghost", "", "Boo.", "%%", "==", "Seen", "=="});
     },
     {"dial/Patrol.txt:1: warning: the flag \"Ghost\" is tested but never set anywhere",
      "dial/Patrol.txt:6: note: the flag \"Seen\" is set but never tested"}},
    {"endings list: a missing dialogue, one that never ends the ending, a name given twice",
     [](const TempDir& d) {
       d.Write("txts/Endings.txt", {"Met", "Ending", "The town remembers", "", "Lost", "Forgotten", "0>5",
                                    "Shrug", "The town remembers", "", "Shrug", "The town shrugs"});
       d.Write("dial/Shrug.txt", {"==", "0+1", "=="});
     },
     {"txts/Endings.txt:5: error: dial/Lost.txt: cannot open the file...",
      "txts/Endings.txt:9: error: another ending has this name: \"The town remembers\"",
      "txts/Endings.txt:11: warning: the \"Shrug\" dialogue sets none of the flags txts/EndingReqr.txt refuses, so "
      "the ending and the credits repeat for as long as it holds (refuse a flag there, such as \"-EndingSeen\", and "
      "set it in dial/Shrug.txt)"}},
    {"endings list cut short",
     [](const TempDir& d) { d.Write("txts/Endings.txt", {"", "Ending", "The end", "Met", "Ending"}); },
     {"txts/Endings.txt:4: error: an ending needs three lines: requirement, dialogue, name: \"Met\""}},
    {"a flag tested in a spelling close to one that is set and tested",
     [](const TempDir& d) { d.Write("dial/Patrol.txt", {"Mett", "", "Boo.", "%%", "==", "=="}); },
     {"dial/Patrol.txt:1: error: the flag \"Mett\" is tested but never set anywhere; did you mean Met? (set at "
      "dial/Chat/Hob.txt:16)"}},
    {"a decision flag set in one spelling and tested in another",
     [](const TempDir& d) {
       d.Write("dial/Patrol.txt", {"", "", "Well?", "", "Fine.", "fien", "%%", "fine", "", "Good.", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:8: error: the flag \"fine\" is tested but never set anywhere, and \"fien\" is set at "
      "dial/Patrol.txt:6 but never tested: one flag spelt two ways; did you mean fien?"}},
    {"dialogue names misspelt in a list and in the events",
     [](const TempDir& d) {
       d.Write("dial/Actions/Chat.txt", {"-Met", "Chat/Hobb", "", "Chat/Again"});
       d.Write("dial/EventsMaster.txt", {"Met*%2000", "5000", "Events/Visti"});
     },
     {"dial/Actions/Chat.txt:2: error: dial/Chat/Hobb.txt: cannot open the file (No such file or directory); did "
      "you mean Chat/Hob?",
      "dial/Chat/Hob.txt:1: note: no menu, list or event ever starts this dialogue",
      "dial/Events/Visit.txt:1: note: no menu, list or event ever starts this dialogue",
      "dial/EventsMaster.txt:3: error: dial/Events/Visti.txt: cannot open the file (No such file or directory); did "
      "you mean Events/Visit?"}},
    {"the autosave offered to load, the quicksave not",
     [](const TempDir& d) {
       d.Write("txts/Story.txt", {"escape=on", "autosave=on"});
       d.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame"), Button(0.1, 0.3, 0.3, 0.4, "LoadMenu"),
                                          Button(0.1, 0.5, 0.3, 0.6, "ExitGame")}));
       d.Picture("images/LoadMenu.jpg", 10, 120, 10, 64, 36);
       d.Write("txts/LoadMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "Load1"), Button(0.1, 0.3, 0.3, 0.4, "LoadAuto")}));
     },
     {"txts/LoadMenu.txt:11: warning: the menu loads the autosave but not the quicksave that F5 writes: a player "
      "who quit after F5 cannot take it up from here (add a \"LoadQuick\" button)"}},
    {"alternatives: a flag of one is checked as any, an empty one is refused, none without the switch",
     [](const TempDir& d) {
       d.Write("txts/Story.txt", {"escape=on", "alternatives=on"});
       d.Write("dial/Patrol.txt", {"Met|Ghost", "", "A.", "%%", "Met|", "", "B.", "%%", "==", "=="});
     },
     {"dial/Patrol.txt:1: warning: the flag \"Ghost\" is tested but never set anywhere",
      "dial/Patrol.txt:5: error: empty alternative in \"Met|\" (a stray \"|\"): it never holds"}},
    {"dialogue numbers: an unknown placeholder is named, with the switch only",
     [](const TempDir& d) {
       d.Write("txts/Story.txt", {"escape=on", "dialogue-numbers=on"});
       d.Write("dial/Patrol.txt", {"", "", "{coin} coins on day {day}.", "", "Pay {gards}.", "", "%%", "==", "=="});
       d.Write("dial/Chat/Again.txt", {"", "", "{coin}", "%%", "==", "==", "stern"});
     },
     {"dial/Chat/Again.txt:3: warning: \"{coin}\" is no placeholder: the game shows it as written; did you mean "
      "{coins}? (the placeholders are {coins}, {guards}, {merchants}, {craftsmen}, {farmers}, {people}, "
      "{prosperity}, {criminality}, {willing}, {respect}, {fear}, {supported}, {day})",
      "dial/Patrol.txt:3: warning: \"{coin}\" is no placeholder: the game shows it as written; did you mean "
      "{coins}? (...",
      "dial/Patrol.txt:5: warning: \"{gards}\" is no placeholder: the game shows it as written; did you mean "
      "{guards}? (..."}},
    {"dialogue nothing starts",
     [](const TempDir& d) { d.Write("dial/Chat/Old.txt", {"==", "=="}); },
     {"dial/Chat/Old.txt:1: note: no menu, list or event ever starts this dialogue"}},
};

// GoogleTest finds this overload by the type of its argument, so it must stay in the same
// namespace as SeededMistake. Without it a failure would print the bytes of the struct instead of
// the name.
void PrintTo(const SeededMistake& m, std::ostream* os) { *os << m.name; }

// Needs no members: each run makes its own folder, so the cases share no state and may run in any
// order.
class LintSeededMistake : public ::testing::TestWithParam<SeededMistake> {};

TEST_P(LintSeededMistake, GivesExactlyItsFindings) {
  TempDir d;
  WriteCleanStory(d);
  // Seeding comes after the clean story, because most mistakes overwrite one of its files and
  // others rename or remove one.
  GetParam().seed(d);
  ExpectFindings(Check(d), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(Lint, LintSeededMistake, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) {
                           std::string name;
                           // GoogleTest accepts only letters, digits and underscores in a test's
                           // name and refuses duplicates. "wrap cutting a word" becomes
                           // "wrap_cutting_a_word". The cast keeps isalnum from getting a negative
                           // value, for which it is undefined.
                           for (char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Files in other capitals than the story names them. Where letter case counts (Linux,
// the browser) the game passes over them, and the checker says so with the right
// spelling; on a disk that ignores case (Windows) the game opens them, and the checker
// still reports the picture as an error that names Button.png.
TEST(LintLetterCase, AnOptionalPictureAndADialogueInOtherCapitals) {
  TempDir d;
  WriteCleanStory(d);
  d.Picture("images/button.png", 200, 180, 140, 48, 48);
  std::filesystem::rename(d.Path() + "/dial/Chat/Hob.txt", d.Path() + "/dial/Chat/hob.txt");
  const std::vector<std::string> got = Check(d);
  if (!std::filesystem::exists(d.Path() + "/IMAGES")) {
    ExpectFindings(got, {"dial/Actions/Chat.txt:2: error: dial/Chat/Hob.txt: cannot open the file (No such file or "
                         "directory); did you mean hob.txt?",
                         "dial/Chat/hob.txt:1: note: no menu, list or event ever starts this dialogue",
                         "images/button.png:1: error: the game looks for images/Button.png and passes over this file "
                         "where letter case counts (on Linux and in the browser); did you mean Button.png?"});
    return;
  }
  EXPECT_TRUE(std::any_of(got.begin(), got.end(), [](const std::string& finding) {
    return finding.find(": error: ") != std::string::npos && finding.find("Button.png") != std::string::npos;
  })) << ::testing::PrintToString(got);
}

// A portrait named "aux" is an error where Windows refuses the name and a warning
// everywhere else: the story could not be played on Windows.
TEST(LintWindowsNames, ADeviceNameIsReportedAtItsLineOnEverySystem) {
  TempDir d;
  WriteCleanStory(d);
  d.Write("speakers/MasterDoc.txt", {"Hob", "aux"});
  // Asks the same function at run time that knows the system's rule, so one test serves both kinds
  // of system.
  const std::string severity = NameReservedBySystem("aux") ? "error" : "warning";
  bool reported = false;
  // One matching line is enough. The new portrait name can bring other findings along, so the list
  // is searched instead of compared as a whole.
  for (const std::string& line : Check(d))
    reported |= line.rfind("speakers/MasterDoc.txt:2: " + severity + ": the portrait name \"aux\"", 0) == 0 &&
                line.find("device name") != std::string::npos;
  EXPECT_TRUE(reported) << ::testing::PrintToString(Check(d));
}

TEST(LintProgram, PrintsFindingsThenSummaryAndExitsOneOnError) {
  TempDir d;
  WriteCleanStory(d);
  // One error and one note, each from a single change. The note comes first in the output because
  // the order is by path, not by severity.
  d.Write("txts/DiceGame.txt", Button(0.7, 0.8, 0.9, 0.9, "Market"));
  d.Write("dial/Chat/Old.txt", {"==", "=="});
  std::ostringstream out;
  const char* argv[] = {"vellmoor-lint", d.Path().c_str()};
  EXPECT_EQ(RunLint(2, argv, out), 1);
  EXPECT_EQ(out.str(), "dial/Chat/Old.txt:1: note: no menu, list or event ever starts this "
                       "dialogue\n"
                       "txts/DiceGame.txt:1: error: the dice table has no \"Play1c\" button: no "
                       "round can be played\n"
                       "1 error, 0 warnings, 1 note\n");
}

TEST(LintProgram, WarningsAloneExitZero) {
  TempDir d;
  WriteCleanStory(d);
  // The empty requirement is the warning. It also drops the only test of the flag Ended, which the
  // ending still sets, and that accounts for the note in the summary.
  d.Write("txts/EndingReqr.txt", {""});
  std::ostringstream out;
  const char* argv[] = {"vellmoor-lint", d.Path().c_str()};
  EXPECT_EQ(RunLint(2, argv, out), 0);
  EXPECT_NE(out.str().find("0 errors, 1 warning, 1 note"), std::string::npos) << out.str();

  std::ostringstream strictOut;
  // --strict changes the exit code and nothing else: the same warning now gives 1, and the printed
  // text must be identical.
  const char* strictArgv[] = {"vellmoor-lint", "--strict", d.Path().c_str()};
  EXPECT_EQ(RunLint(3, strictArgv, strictOut), 1);
  EXPECT_EQ(strictOut.str(), out.str());
}

// Exit code 2 is kept for a command line or an output the program cannot use, apart from 1, which
// means that the story has errors. An option that lacks its value, as --map does here, counts as
// the former.
TEST(LintProgram, RefusesUnknownOptionsAndExtraFolders) {
  std::ostringstream out;
  const char* option[] = {"vellmoor-lint", "--fast"};
  EXPECT_EQ(RunLint(2, option, out), 2);
  const char* two[] = {"vellmoor-lint", "a", "b"};
  EXPECT_EQ(RunLint(3, two, out), 2);
  const char* noMapFile[] = {"vellmoor-lint", "--map"};
  EXPECT_EQ(RunLint(2, noMapFile, out), 2);
}

// The clean story's map: screens to actions to lists to dialogues, the story flags
// they set and the requirements that test or refuse them, down to the ending.
TEST(LintStoryMap, LinksScreensActionsListsDialoguesFlagsAndTheEnding) {
  TempDir d;
  WriteCleanStory(d);
  d.Write("dial/Chat/Old.txt", {"==", "=="});
  StartPictures();
  ContentChecker checker(d.Path());
  // Run gathers the links that Map then gives out, so it must come first. Its findings are of no
  // interest here and are dropped.
  checker.Run();
  const std::string dot = checker.Map().Dot();
  // Each entry is looked up as a piece of the DOT text, so the order of the lines is free. Entries
  // that break off, such as the one ending in "[color=", leave the rest of the line open.
  for (const char* line : {
           "\"txts/Town.txt\" -> \"txts/Market.txt\";",
           "\"txts/Market.txt\" -> \"action:Market/Chat\";",
           "\"action:Market/Chat\" -> \"dial/Actions/Chat.txt\";",
           "\"action:Market/CheckPatrols\" -> \"dial/Actions/CheckPatrolsMarket.txt\";",
           "\"dial/Actions/Chat.txt\" -> \"dial/Chat/Hob.txt\";",
           "\"dial/Chat/Hob.txt\" -> \"flag:Met\" [color=",
           "\"flag:Met\" -> \"dial/Actions/Chat.txt\" [style=dashed, color=\"#b03030\", arrowhead=tee];",
           "\"flag:Met\" -> \"dial/EventsMaster.txt\" [style=dashed, color=\"#555555\"];",
           "\"dial/EventsMaster.txt\" -> \"dial/Events/Visit.txt\";",
           "\"dial/NewGame/SMaster.txt\" -> \"dial/NewGame/Open.txt\";",
           "\"txts/EndingReqr.txt\" -> \"dial/Ending.txt\";",
           // "Ended" only keeps the ending from coming again: written on it, not drawn.
           "\"dial/Ending.txt\" [label=\"Ending (once)\"",
           "\"dial/Chat/Old.txt\" [label=\"Chat/Old\"",  // named by nothing, still on the map
       })
    EXPECT_NE(dot.find(line), std::string::npos) << "no " << line << " in\n" << dot;
  // "kind" and "stern" are answer flags: they live inside their dialogue.
  EXPECT_EQ(dot.find("flag:kind"), std::string::npos) << dot;
  EXPECT_EQ(dot.find("flag:stern"), std::string::npos) << dot;
  EXPECT_EQ(dot.find("flag:Ended"), std::string::npos) << dot;
  EXPECT_EQ(dot.find("Hob (once)"), std::string::npos) << "Met is also tested by an event:\n" << dot;
  // The text must begin with the graph's header, not merely contain it.
  EXPECT_EQ(dot.rfind("digraph story {", 0), 0u);
}

// A requirement with alternatives is drawn as an "or": each alternative's flags lead
// into it, numbered by their alternative, and it leads into the file.
TEST(LintStoryMap, AlternativesMeetInAnOr) {
  TempDir d;
  WriteCleanStory(d);
  d.Write("txts/Story.txt", {"escape=on", "alternatives=on"});
  d.Write("txts/EndingReqr.txt", {"Met*-Gone|Seal"});
  StartPictures();
  ContentChecker checker(d.Path());
  checker.Run();
  const std::string dot = checker.Map().Dot();
  for (const char* line : {
           "\"or:txts/EndingReqr.txt:1\" [label=\"or\", shape=circle",
           "\"flag:Met\" -> \"or:txts/EndingReqr.txt:1\" [style=dashed, color=\"#555555\", label=\"1\", fontsize=8];",
           "\"flag:Gone\" -> \"or:txts/EndingReqr.txt:1\" [style=dashed, color=\"#b03030\", arrowhead=tee, label=\"1\", fontsize=8];",
           "\"flag:Seal\" -> \"or:txts/EndingReqr.txt:1\" [style=dashed, color=\"#555555\", label=\"2\", fontsize=8];",
           "\"or:txts/EndingReqr.txt:1\" -> \"txts/EndingReqr.txt\" [style=dashed, color=\"#555555\"];",
       })
    EXPECT_NE(dot.find(line), std::string::npos) << "no " << line << " in\n" << dot;
  EXPECT_EQ(dot.find("\"flag:Seal\" -> \"txts/EndingReqr.txt\""), std::string::npos) << "only through the or:\n" << dot;
}

// "(once)" means the dialogue cannot come again: only a flag its closing section sets
// whatever the answers keeps it away. Set under one answer's requirement, the flag
// lets the dialogue repeat, and the map draws the flag instead.
TEST(LintStoryMap, OnceOnlyWhenTheClosingSectionAlwaysSetsTheFlag) {
  struct Case {
    // The lines appended to the dialogue after its last "%%".
    std::vector<std::string> closing;
    bool once;
  } cases[] = {
      {{"==", "Bell", "=="}, true},                 // the line that always applies
      {{"==", "", "", "Bell", "=="}, true},          // a pair under an empty requirement
      {{"==", "", "kind", "Bell", "=="}, false},     // only when "kind" was answered
  };
  for (const Case& c : cases) {
    TempDir d;
    WriteCleanStory(d);
    // Puts the new dialogue between the two others under "-Bell", the refusal that can make it a
    // scene for one time only. The empty requirement has to stay last, or it would hide what
    // follows it.
    d.Write("dial/Actions/Chat.txt", {"-Met", "Chat/Hob", "-Bell", "Chat/Bell", "", "Chat/Again"});
    // The first answer decides "kind" and the second decides nothing. A closing line that asks for
    // "kind" is therefore skipped after the second answer, and Bell stays unset.
    std::vector<std::string> bell = {"", "Hob", "The bell?", "", "Ring it.", "kind", "", "Leave it.", "", "%%"};
    bell.insert(bell.end(), c.closing.begin(), c.closing.end());
    d.Write("dial/Chat/Bell.txt", bell);
    StartPictures();
    ContentChecker checker(d.Path());
    checker.Run();
    const std::string dot = checker.Map().Dot();
    // Comparing the two truth values checks both directions in one line: the mark "(once)" and the
    // drawn flag exclude each other, so one of them must be there and the other not.
    EXPECT_EQ(dot.find("Chat/Bell (once)") != std::string::npos, c.once) << dot;
    EXPECT_EQ(dot.find("\"flag:Bell\" [") != std::string::npos, !c.once) << dot;
  }
}

TEST(LintStoryMap, SvgThroughDotElseDotText) {
  TempDir d;
  WriteCleanStory(d);
  // Runs the program with --map and returns what it said together with what it wrote. The path is
  // kept in a variable of its own because argv holds a pointer into it for the whole run. A map
  // alone does not change the exit code of a clean story.
  auto mapOf = [&](const std::string& file) {
    std::ostringstream out;
    const std::string path = d.Path() + "/" + file;
    const char* argv[] = {"vellmoor-lint", "--map", path.c_str(), d.Path().c_str()};
    EXPECT_EQ(RunLint(4, argv, out), 0) << out.str();
    return std::make_pair(out.str(), d.Read(file));
  };
  // Graphviz is installed by tools/setup.sh on Linux; a Windows build has none.
  if (VELLMOOR_GRAPHVIZ_EXPECTED) {
    auto [svgSaid, svg] = mapOf("map.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << "dot is installed by tools/setup.sh";
    EXPECT_NE(svg.find("Chat/Hob"), std::string::npos);
    EXPECT_NE(svgSaid.find("map.svg (SVG)"), std::string::npos) << svgSaid;
  }

  auto [dotSaid, dot] = mapOf("map.dot");
  EXPECT_EQ(dot.rfind("digraph story {", 0), 0u) << dot;
  EXPECT_NE(dotSaid.find("(DOT text)"), std::string::npos) << dotSaid;

  // Without dot on the path: DOT text, and the message says why.
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  // Points the search path at the story folder, which holds no dot program, to force the fallback
  // on a machine that has one. The old value was copied first, since the pointer from getenv may
  // not outlive the change, and it is put back before the checks so that later tests find their
  // programs again.
  SetEnvironment("PATH", d.Path());
  auto [fallbackSaid, fallback] = mapOf("nodot.svg");
  SetEnvironment("PATH", path);
  EXPECT_EQ(fallback.rfind("digraph story {", 0), 0u) << fallback;
  EXPECT_NE(fallbackSaid.find("dot could not be run"), std::string::npos) << fallbackSaid;
  // The intermediate file must not stay behind even though the drawing failed.
  EXPECT_FALSE(d.Exists("nodot.svg.dot.tmp"));

  std::ostringstream out;
  const std::string unwritable = d.Path() + "/no/such/folder/map.dot";
  const char* argv[] = {"vellmoor-lint", "--map", unwritable.c_str(), d.Path().c_str()};
  // The story is clean, so the 2 can only come from the map that could not be written.
  EXPECT_EQ(RunLint(4, argv, out), 2);
  EXPECT_NE(out.str().find("map.dot: cannot be written"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("The story map is in"), std::string::npos) << "said before it was written";
}

// Help is a success and exits 0. A path that is absent or is not a folder is treated as a finding
// about the story, without a line number, so it goes through the usual summary and exits 1, not 2.
TEST(LintProgram, HelpAndAMissingFolder) {
  std::ostringstream help;
  const char* helpArgv[] = {"vellmoor-lint", "--help"};
  EXPECT_EQ(RunLint(2, helpArgv, help), 0);
  EXPECT_EQ(help.str().rfind("Usage: vellmoor-lint", 0), 0u) << help.str();

  std::ostringstream out;
  const char* argv[] = {"vellmoor-lint", "/nonexistent/story"};
  EXPECT_EQ(RunLint(2, argv, out), 1);
  EXPECT_EQ(out.str(), "/nonexistent/story: error: no such folder\n1 error, 0 warnings, 0 notes\n");

  std::ostringstream file;
  const char* fileArgv[] = {"vellmoor-lint", "/etc/passwd"};
  EXPECT_EQ(RunLint(2, fileArgv, file), 1);
  EXPECT_EQ(file.str(), "/etc/passwd: error: not a folder\n1 error, 0 warnings, 0 notes\n");
}

}  // namespace
