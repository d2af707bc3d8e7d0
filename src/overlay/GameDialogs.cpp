#include "overlay/GameDialogs.h"

#include "overlay/MessageBox.h"
#include "platform/SystemFiles.h"

#include <cstdio>

bool GameDialogs::AskYesNo(const std::string& caption, const std::string& asked) {
  const std::string text = WithSystemSeparators(asked);
  if (!screen_.CanDraw()) return fallback_.AskYesNo(caption, text);
  // No is the answer Return gives until the player picks Yes: a key pressed for the
  // game a moment too late must not end it. Y and N answer at once. Asked to end
  // while the question is open: No, and the game ends by the request.
  MessageBoxSpec box{MessageBoxSpec::Question, caption, text, {"Yes", "No"}, 1, 1, 1, "yn", TextScale()};
  return RunMessageBox(screen_, box) == 0;
}

bool GameDialogs::ReportError(const std::string& reported) {
  const std::string message = WithSystemSeparators(reported);
  if (!screen_.CanDraw()) return fallback_.ReportError(message);
  std::fprintf(stderr, "Vellmoor: %s\n", message.c_str());
  MessageBoxSpec box{MessageBoxSpec::Error, "Error", message, {"Go on", "Quit"}, 0, 0, 1, "", TextScale()};
  return RunMessageBox(screen_, box) == 0;
}
