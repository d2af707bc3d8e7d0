/*
 * Writes a complete small story, texts and pictures, from constants in the code. RunNew checks the
 * command line and that the folder holds no story, looks for a tune, and has WriteNewStory run the
 * menu, town and story writers over one StoryWriter, which makes the folders, writes the files and
 * remembers their names. The files refer to each other by name: a button's target, a speaker's
 * picture, a dialogue in a list or a story flag must be spelled alike wherever it appears.
 */
#include "NewStory.h"

#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <filesystem>
#include <initializer_list>

namespace fs = std::filesystem;

namespace {

struct Colour {
  uint8_t R, G, B;
};

// A button record: left, top, right, bottom (fractions of the screen), target, label.
std::vector<std::string> Button(const char* left, const char* top, const char* right, const char* bottom,
                                const std::string& target, const std::string& label) {
  return {left, top, right, bottom, target, label};
}

// Puts the records end to end, one field a line: a menu of three buttons becomes 18 lines. Nothing
// marks where a record ends, so a button with a missing field would shift all that follow it.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> records) {
  std::vector<std::string> lines;
  for (const auto& r : records) lines.insert(lines.end(), r.begin(), r.end());
  return lines;
}

// Takes paths relative to the story's folder and notes each one only after its file was written,
// so Written() holds no file whose writing threw.
class StoryWriter {
public:
  explicit StoryWriter(std::string folder) : folder_(std::move(folder)) {}

  void Text(const std::string& relative, const std::vector<std::string>& lines) {
    // Writing a file makes no folder: the new story's folders are made here.
    MakeFolders(Utf8FromPath(PathFromUtf8(Path(relative)).parent_path()));
    WriteLinesAtomically(Path(relative), lines);
    written_.push_back(relative);
  }

  // A picture of one colour, with boxes of other colours on it and a line of text in
  // the story's face (black) when given; JPEG or PNG by the name's ending.
  struct Box {
    double Left, Top, Right, Bottom;  // fractions of the picture
    Colour Fill;
  };
  void Picture(const std::string& relative, int width, int height, Colour fill, std::vector<Box> boxes = {},
               const std::string& title = "") {
    fs::create_directories(PathFromUtf8(Path(relative)).parent_path());
    SurfaceCanvas canvas(width, height);
    canvas.BrushStyle = TBrushStyle::Solid;
    canvas.BrushColor = {fill.R, fill.G, fill.B};
    canvas.FillRect({0, 0, width, height});
    // Boxes are painted in the order given, so a later one covers an earlier one. Fractions are
    // cut down to whole pixels: in the 96 by 48 button picture, 0.08, 0.16, 0.92 and 0.84 become
    // 7, 7, 88 and 40.
    for (const Box& b : boxes) {
      canvas.BrushColor = {b.Fill.R, b.Fill.G, b.Fill.B};
      canvas.FillRect({static_cast<int>(b.Left * width), static_cast<int>(b.Top * height),
                       static_cast<int>(b.Right * width), static_cast<int>(b.Bottom * height)});
    }
    if (!title.empty()) {
      // The size follows the picture: 1080 high gives 90, with the text's top at 135. Font and
      // size are set before the text is measured, because centring it needs the width in this very
      // face.
      canvas.FontName = "Blackadder ITC";
      canvas.FontSize = height / 12;
      canvas.TextOut((width - canvas.TextWidth(title)) / 2, height / 8, title);
    }
    const std::string path = Path(relative);
    // Just a lower-case ".jpg" makes a JPEG; any other name, ".jpeg" included, is saved as PNG.
    if (relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".jpg") == 0) canvas.SaveJpg(path, 90);
    else canvas.SavePng(path);
    written_.push_back(relative);
  }

  void Copy(const std::string& from, const std::string& relative) {
    fs::create_directories(PathFromUtf8(Path(relative)).parent_path());
    // With an error code the copy does not throw by itself, so the failure can be reported with
    // both the source and the target named.
    std::error_code ec;
    fs::copy_file(PathFromUtf8(from), PathFromUtf8(Path(relative)), fs::copy_options::overwrite_existing, ec);
    if (ec) FailFile(Path(relative), "cannot copy " + from + " there (" + ec.message() + ")");
    written_.push_back(relative);
  }

  const std::vector<std::string>& Written() const { return written_; }

private:
  std::string Path(const std::string& relative) const { return folder_ + "/" + relative; }
  std::string folder_;
  std::vector<std::string> written_;
};

const Colour kParchment{236, 224, 196}, kSea{120, 160, 190}, kStone{170, 165, 150}, kDark{60, 50, 40};

// The menus: the labels are drawn on the buttons by the game (images/Button.png), so
// the backgrounds need nothing painted where the buttons are.
void WriteMenus(StoryWriter& w) {
  // The fifth field is the button's target and the sixth the text drawn on it. The buttons are
  // 0.09 of the screen high and start 0.12 apart, which leaves a gap of 0.03.
  w.Text("txts/MainMenu.txt", Join({Button("0.38", "0.40", "0.62", "0.49", "NewGame", "New Game"),
                                    Button("0.38", "0.52", "0.62", "0.61", "LoadMenu", "Load a Game"),
                                    Button("0.38", "0.64", "0.62", "0.73", "ExitGame", "Leave")}));
  w.Picture("images/MainMenu.jpg", 1920, 1080, kSea, {}, "The Harbour");
  w.Text("txts/GameMenu.txt", Join({Button("0.38", "0.28", "0.62", "0.37", "Resume", "Back to the Town"),
                                    Button("0.38", "0.40", "0.62", "0.49", "SaveMenu", "Save"),
                                    Button("0.38", "0.52", "0.62", "0.61", "LoadMenu", "Load"),
                                    Button("0.38", "0.64", "0.62", "0.73", "MainMenu", "Main Menu")}));
  w.Picture("images/GameMenu.jpg", 1920, 1080, kParchment, {}, "Paused");
  // The two slot menus differ only in this word, which also builds the file names and the targets:
  // Save1 to Save3 and Load1 to Load3.
  for (const char* kind : {"Save", "Load"}) {
    const std::string k = kind;
    w.Text("txts/" + k + "Menu.txt", Join({Button("0.38", "0.28", "0.62", "0.37", k + "1", k + " in the first slot"),
                                           Button("0.38", "0.40", "0.62", "0.49", k + "2", k + " in the second slot"),
                                           Button("0.38", "0.52", "0.62", "0.61", k + "3", k + " in the third slot"),
                                           Button("0.38", "0.64", "0.62", "0.73", "PauseMenu", "Back")}));
    w.Picture("images/" + k + "Menu.jpg", 1920, 1080, kParchment, {}, k == "Save" ? "Save the Game" : "Load a Game");
  }
  // A frame: a dark border around a light middle, cut in three by three.
  w.Picture("images/Button.png", 96, 48, kDark, {{0.08, 0.16, 0.92, 0.84, kParchment}});
}

// The town: its picture fills the lower two thirds of the screen; the one place's hot
// spot (screen fractions 0.10..0.40 across, 0.50..0.90 down) is painted where it lies
// in the picture (down 0.25..0.85 of it). The pause button sits where the cog is drawn.
void WriteTown(StoryWriter& w) {
  // The target "Harbour" is also the name of the place's own files, txts/Harbour.txt and
  // images/Harbour.jpg; renaming the place means changing all of them.
  w.Text("txts/Town.txt", Join({Button("0.10", "0.50", "0.40", "0.90", "Harbour", "The harbour"),
                                Button("0.00", "0.00", "0.03", "0.05", "GameMenu", "Pause")}));
  // On a screen 1080 high the picture starts at 360. The hot spot runs from 540 to 972, which is
  // 180 to 612 in the picture, or 0.25 and 0.85 of its 720 rows. Move the button and this box
  // together. The second box is scenery with no button over it.
  w.Picture("images/Town.png", 1920, 720, kStone, {{0.10, 0.25, 0.40, 0.85, kSea}, {0.55, 0.10, 0.90, 0.70, kDark}});
  // The sky slides by over a day: dawn, noon, dusk and night, a screen wide each.
  w.Picture("images/sky.jpg", 7680, 540, {250, 200, 190},
            {{0.25, 0, 0.5, 1, {150, 200, 240}}, {0.5, 0, 0.75, 1, {240, 170, 110}}, {0.75, 0, 1, 1, {30, 40, 80}}});
  w.Picture("images/coin.png", 380, 240, {225, 180, 40});
  w.Picture("images/cog.png", 128, 128, {110, 110, 110});
  // "Chat" is the action whose list of dialogues is dial/Actions/Chat.txt; the second button leads
  // back to the town.
  w.Text("txts/Harbour.txt", Join({Button("0.62", "0.30", "0.92", "0.39", "Chat", "Talk with the Fishers"),
                                   Button("0.62", "0.64", "0.92", "0.73", "Resume", "Back to the Town")}));
  w.Picture("images/Harbour.jpg", 1920, 1080, kSea, {{0, 0.75, 1, 1, kStone}}, "The Harbour");
  w.Picture("images/Action.png", 1152, 810, kParchment);
}

// One flag carries the plot: the scene about the nets sets NetsMended, and both the storm and the
// ending ask for it. Storm and Ended are each set by the scene that they then keep from coming
// again.
void WriteStory(StoryWriter& w) {
  // Pairs of a name as the dialogues write it and the picture's name without its ending, so
  // "master" belongs to speakers/master.jpg below.
  w.Text("speakers/MasterDoc.txt", {"Harbour Master", "master", "Old Fisher", "fisher"});
  w.Picture("speakers/master.jpg", 720, 1080, {90, 110, 140});
  w.Picture("speakers/fisher.jpg", 720, 1080, {140, 110, 90});
  // Coins, guards, merchants, craftsmen, farmers, prosperity, criminality, respect,
  // fear, two numbers for the story; then one first opening and its name.
  w.Text("dial/NewGame/SMaster.txt", {"40", "6", "10", "20", "90", "40", "30", "40", "20", "0", "0", "1", "Arrival"});
  // The number of dialogues and then their names, without folder or ending; a further one needs
  // the count raised as well.
  w.Text("dial/NewGame/EMaster.txt", {"1", "Letter"});
  // The tag "promise" after the first answer returns at the head of the reply block and in the
  // closing section, and must be spelled alike in all three. The second answer has an empty tag
  // and so no reply of its own.
  w.Text("dial/NewGame/Arrival.txt",
         {"", "Harbour Master", "Welcome to the harbour, reeve. The boats are in, the nets are torn.", "",
          "I will see to the nets.", "promise", "", "The nets can wait.", "", "%%",
          "promise", "Harbour Master", "The fishers will be glad to hear it.", "%%",
          "==", "", "promise", "7+5", "=="});
  w.Text("dial/NewGame/Letter.txt", {"", "", "A letter waits for you: the town's ledger, and a wish of good luck.", "%%",
                                     "==", "", "=="});
  // Pairs of a requirement and a dialogue, named from the dial folder without ".txt". The nets
  // scene is refused once NetsMended is set; the quiet scene has no requirement, so the chat still
  // has something to say afterwards.
  w.Text("dial/Actions/Chat.txt", {"-NetsMended", "Chat/Nets", "", "Chat/Quiet"});
  // The replies are chosen by "pay" and "-pay", one for each answer. NetsMended stands alone at
  // the top of the closing section, tied to neither answer, so refusing to pay does not shut the
  // player out of the ending.
  w.Text("dial/Chat/Nets.txt", {"", "Old Fisher", "Our nets are torn. Will the town pay for new twine?", "",
                                "Two coins for twine.", "pay", "", "Mend them yourselves.", "", "%%",
                                "pay", "Old Fisher", "Thank you, reeve. We sail at dawn.", "%%",
                                "-pay", "Old Fisher", "Then we mend them ourselves.", "%%",
                                "==", "NetsMended", "pay", "0-2*7+3", "-pay", "7-2", "=="});
  w.Text("dial/Chat/Quiet.txt", {"", "Old Fisher", "The sea is calm today.", "%%", "==", "", "=="});
  // The star joins two conditions: NetsMended must be set and Storm must not be.
  w.Text("dial/EventsMaster.txt", {"NetsMended*-Storm", "100", "Events/Storm"});
  w.Text("dial/Events/Storm.txt", {"", "Harbour Master", "A storm! The new nets held.", "%%", "==", "Storm*0+3", "=="});
  // Without "-Ended", the requirement would still hold after the ending had been played, since
  // nothing in this story takes NetsMended back.
  w.Text("txts/EndingReqr.txt", {"NetsMended*-Ended"});
  w.Text("dial/Ending.txt", {"", "Harbour Master", "The boats come home full. The harbour will last.", "%%",
                             "==", "Ended", "=="});
  w.Text("txts/Credits.txt", {"The Harbour", "", "A story for Vellmoor", "", "Thank you for playing"});
  // Lines starting with "#" are notes; the author line is left as one until there is a name to put
  // in it.
  w.Text("txts/Story.txt", {"# The story's own switches, one key=value a line.", "escape=on",
                             "# Who the story is: its window's title, and the names it travels under.",
                             "title=The Harbour", "# author=Your Name", "id=harbour", "version=0.1"});
}

}  // namespace

// The installed data is tried before the source tree, whose path is fixed when the program is
// built.
std::string GameTune() {
  const std::vector<std::string> candidates = {InstalledDataFolder(ProgramFolder()), VELLMOOR_SOURCE_DATA};
  for (const std::string& data : candidates) {
    const std::string tune = data + "/soundtrack/town_square.ogg";
    std::error_code ec;
    // An empty folder name would turn the path into one at the root of the disk, hence the first
    // test. The error code makes an unreadable path count as absent instead of throwing.
    if (!data.empty() && fs::is_regular_file(PathFromUtf8(tune), ec)) return tune;
  }
  return "";
}

std::vector<std::string> WriteNewStory(const std::string& folder, const std::string& tune) {
  StoryWriter w(folder);
  WriteMenus(w);
  WriteTown(w);
  WriteStory(w);
  // One track for the whole game and the credits; its listed length is its own (85 s).
  if (!tune.empty()) w.Copy(tune, "soundtrack/tune.ogg");
  // Both lists hold the number of tracks, the track's name without its ending, and its length in
  // seconds. Another tune under the same name needs its own length here, in both.
  w.Text("soundtrack/MasterFile.txt", {"1", "tune", "85"});
  w.Text("soundtrack/CreditsFile.txt", {"1", "tune", "85"});
  return w.Written();
}

static const char kNewUsage[] =
    "Usage: vellmoor-new FOLDER\n"
    "Writes a small story to start from into FOLDER: a harbour town with one place, two\n"
    "opening scenes, a chat, an event, an ending and the credits, with plain coloured\n"
    "pictures and buttons the game draws itself. Play it with vellmoor --data FOLDER\n"
    "--author, check it with vellmoor-lint --strict FOLDER. FOLDER must not hold a\n"
    "story yet.\n\n"
    "  --help  show this help and exit\n";

int RunNew(int argc, const char* const* argv, std::ostream& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // "--help" wins wherever it stands, even among arguments that would be refused below.
  for (const std::string& arg : args)
    if (arg == "--help") {
      out << kNewUsage;
      return 0;
    }
  // A leading dash is refused so that a mistyped option does not become a folder. A folder really
  // named that way can be given as "./-name".
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    out << "vellmoor-new: give one FOLDER (try --help)\n";
    return 2;
  }
  const std::string& folder = args[0];
  // Checked before the first file is written, because the writers replace files of the same name.
  if (HoldsGame(folder)) {
    out << "vellmoor-new: " << folder << " holds a story already (txts/MainMenu.txt); nothing was written\n";
    return 2;
  }
  try {
    const std::string tune = GameTune();
    const std::vector<std::string> files = WriteNewStory(folder, tune);
    // 36 files with a tune and 35 without, since the copied tune is counted too.
    out << "Wrote " << files.size() << " files into " << folder << ".\n";
    if (tune.empty()) out << "No tune was found to copy: add soundtrack/tune.ogg (an Ogg Vorbis file of 85 s).\n";
    out << "Play it:  vellmoor --data " << folder << " --author\n"
        << "Check it: vellmoor-lint --strict " << folder << "\n";
  } catch (const std::exception& e) {
    // Files written before the failure stay in the folder; nothing is taken back.
    out << "vellmoor-new: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
