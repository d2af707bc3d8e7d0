#pragma once
// The "Exit" question and the error report as the game's own boxes, drawn over the
// last frame. The desktop's message box stays only for when the game cannot draw.

#include "platform/Dialogs.h"
#include "platform/ModalScreen.h"

class GameDialogs : public Dialogs {
public:
  GameDialogs(ModalScreen& screen, Dialogs& fallback) : screen_(screen), fallback_(fallback) {}
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool ReportError(const std::string& message) override;

private:
  ModalScreen& screen_;
  Dialogs& fallback_;
};
