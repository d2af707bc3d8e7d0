// The game's own message boxes: the answers of keys and the pointer, the fallback to
// the desktop's box, and a long report kept on the screen with its file and line.
#include "Fixture.h"
#include "overlay/GameDialogs.h"
#include "overlay/MessageBox.h"
#include "platform/Keys.h"

namespace {

// The braces fill kind and key and leave the pointer position at its default, so this helper suits
// key events only.
ModalEvent Key(int key) { return {ModalEvent::Key, key}; }

// The middle of button i of the box as it is laid out on the scripted screen.
ModalEvent OnButton(ScriptedModalScreen& screen, const MessageBoxSpec& spec, int i, ModalEvent::Kind kind) {
  // The layout comes from the screen's current size, so W and H must be final before this is
  // called; a button measured at another size could put the pointer beside it.
  MessageBoxLayout layout = LayOutMessageBox(screen.canvas, screen.W, screen.H, spec);
  const TRect& b = layout.Buttons.at(i);
  // The 0 fills the key slot, which pointer events leave unused. A button from 100 to 180 across
  // gives x = 140.
  return {kind, 0, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
}

// The three numbers are button indexes: the one selected at the start, the one Escape answers and
// the one a request to end answers. Here Return gives 0 (Yes), while Escape and a request to end
// both give 1 (No).
const MessageBoxSpec kExit{MessageBoxSpec::Question, "Exit", "Quit?", {"Yes", "No"}, 0, 1, 1, ""};
// Escape maps to 0 here, so it goes on, and only the request to end picks 1, Quit.
const MessageBoxSpec kError{MessageBoxSpec::Error, "Error", "it broke", {"Go on", "Quit"}, 0, 0, 1, ""};

TEST(MessageBox, KeysAndThePointerAnswer) {
  struct Case {
    const char* why;
    // A reference is enough because both specs are namespace constants that outlive the table.
    const MessageBoxSpec& spec;
    std::vector<ModalEvent> events;  // a function of the screen below when empty
    int answer;
  } cases[] = {
      {"Return takes the first button", kExit, {Key(KeyReturn)}, 0},
      {"Escape answers No", kExit, {Key(KeyEscape)}, 1},
      {"an arrow moves to No, Return takes it", kExit, {Key(KeyRight), Key(KeyReturn)}, 1},
      {"Tab goes round", kExit, {Key(KeyTab), Key(KeyTab), Key(KeyReturn)}, 0},
      {"left from the first is the last", kExit, {Key(KeyLeft), Key(KeyReturn)}, 1},
      {"other keys and repaints do nothing", kExit, {Key('q'), {ModalEvent::Repaint}, Key(KeyReturn)}, 0},
      {"asked to end, the question says No", kExit, {{ModalEvent::Quit}}, 1},
      {"Escape in the report goes on", kError, {Key(KeyEscape)}, 0},
      {"Return in the report goes on", kError, {Key(KeyReturn)}, 0},
      {"asked to end, the report quits", kError, {{ModalEvent::Quit}}, 1},
      {"a click outside the buttons does nothing", kError, {{ModalEvent::Click, 0, 1, 1}, Key(KeyDown),
                                                             Key(KeyReturn)}, 1},
  };
  for (const Case& c : cases) {
    // A fresh screen for each case keeps Kept and Shown counting one box alone.
    ScriptedModalScreen screen;
    screen.Events.assign(c.events.begin(), c.events.end());
    EXPECT_EQ(RunMessageBox(screen, c.spec), c.answer) << c.why;
    EXPECT_EQ(screen.Kept, 1) << c.why;
    // One showing comes on top of one per event, ignored and closing events included: a lone
    // Return gives 2, Tab, Tab, Return gives 4.
    EXPECT_EQ(screen.Shown, static_cast<int>(c.events.size()) + 1) << c.why << ": the frame is shown back";
  }
}

TEST(MessageBox, ThePointerSelectsAndClicks) {
  ScriptedModalScreen screen;
  // Return alone would answer 0, so the 1 can only come from the move before it.
  screen.Events = {OnButton(screen, kExit, 1, ModalEvent::Move), Key(KeyReturn)};
  EXPECT_EQ(RunMessageBox(screen, kExit), 1) << "hovering No selects it";
  screen.Events = {OnButton(screen, kExit, 1, ModalEvent::Click)};
  EXPECT_EQ(RunMessageBox(screen, kExit), 1);
  screen.Events = {OnButton(screen, kError, 1, ModalEvent::Click)};
  EXPECT_EQ(RunMessageBox(screen, kError), 1);
}

TEST(MessageBox, ALongReportStaysOnTheScreenWithItsFileAndLineFirst) {
  ScriptedModalScreen screen;
  screen.W = 640;
  screen.H = 360;
  // A copy, since kError is shared by the other tests.
  MessageBoxSpec report = kError;
  report.Text = "dial/Long.txt:12: expected a number: \"" + std::string(20000, 'x') + "\"";
  MessageBoxLayout L = LayOutMessageBox(screen.canvas, screen.W, screen.H, report);
  for (const TRect& r : {L.Panel, L.Text, L.Buttons[0], L.Buttons[1]}) {
    EXPECT_GE(r.Left, 0);
    EXPECT_GE(r.Top, 0);
    EXPECT_LE(r.Right, screen.W);
    EXPECT_LE(r.Bottom, screen.H);
  }
  EXPECT_LE(L.Text.Bottom, L.Buttons[0].Top) << "the text is cut above the buttons";
  PaintMessageBox(screen.canvas, L, report, 0);
  std::vector<std::string> text = screen.canvas.Find("TextRect");
  ASSERT_EQ(text.size(), 1u);
  // The report has no space before "dial", so the one searched for must come from the record in
  // front of the text, which proves that nothing was cut from its start.
  EXPECT_NE(text[0].find(" dial/Long.txt:12: expected"), std::string::npos) << "starts with the file and line";
}

TEST(GameDialogs, TheDesktopBoxIsOnlyTheFallbackWhenTheGameCannotDraw) {
  ScriptedModalScreen screen;
  ScriptedDialogs desktop;
  // The desktop would say yes, so the false answer below has to come from the game's own box.
  desktop.AnswerYes = true;
  GameDialogs dialogs(screen, desktop);
  screen.Events = {Key(KeyEscape)};
  EXPECT_FALSE(dialogs.AskYesNo("Exit", "Quit?"));
  EXPECT_TRUE(desktop.Questions.empty());
  EXPECT_FALSE(screen.canvas.Find("TextOut").empty());

  screen.Drawable = false;
  EXPECT_TRUE(dialogs.AskYesNo("Exit", "Quit?"));
  EXPECT_TRUE(dialogs.ReportError("broken"));
  // A single entry shows that the first question, asked while the screen could draw, never reached
  // the desktop.
  EXPECT_EQ(desktop.Questions, BTA{"Exit: Quit?"});
  EXPECT_EQ(desktop.Errors, BTA{"broken"});
}

// The boxes show a path in a message with the system's separator alone.
TEST(GameDialogs, ShowAPathWithTheSystemsSeparator) {
  ScriptedModalScreen screen;
  ScriptedDialogs desktop;
  GameDialogs dialogs(screen, desktop);
  // This sends the message to the desktop double, whose Errors list holds the text to compare.
  screen.Drawable = false;
  dialogs.ReportError("C:\\Games\\Vellmoor\\data/saves/Quicksave.txt:3: expected a number: \"a/b\"");
#ifdef _WIN32
  // Only the separators of the path change; the slash in the quoted "a/b" is file content and
  // stays.
  EXPECT_EQ(desktop.Errors, BTA{"C:\\Games\\Vellmoor\\data\\saves\\Quicksave.txt:3: expected a number: \"a/b\""});
#else
  EXPECT_EQ(desktop.Errors, BTA{"C:\\Games\\Vellmoor\\data/saves/Quicksave.txt:3: expected a number: \"a/b\""})
      << "a Linux name may hold a backslash: it is left as it is";
#endif
}

}  // namespace
