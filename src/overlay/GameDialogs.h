#pragma once
// The "Exit" question and the error report as the game's own boxes, drawn over the
// last frame. The desktop's message box stays only for when the game cannot draw.

#include "platform/Dialogs.h"
#include "platform/ModalScreen.h"

#include <functional>

class GameDialogs : public Dialogs {
public:
  GameDialogs(ModalScreen& screen, Dialogs& fallback) : screen_(screen), fallback_(fallback) {}
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool ReportError(const std::string& message) override;
  // Where the boxes learn the player's text size (1 as designed); unset, they keep it.
  void FollowTextScale(std::function<double()> scale) { scale_ = std::move(scale); }

private:
  double TextScale() const { return scale_ ? scale_() : 1.0; }
  std::function<double()> scale_;
  ModalScreen& screen_;
  Dialogs& fallback_;
};
