#pragma once
// The modal message boxes: the Yes/No question and the report of an error that
// escaped a handler. Tests replace them with scripted answers.

#include <string>
#include <vector>

class Dialogs {
public:
  virtual ~Dialogs() = default;
  // A question with Yes and No; Escape answers No. True means Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
  // An error report with the choice to go on or quit; Return and Escape mean go on.
  // True means go on.
  virtual bool ReportError(const std::string& message) = 0;
};

// Answers every question with a fixed answer and keeps what it was shown.
class ScriptedDialogs : public Dialogs {
public:
  bool AnswerYes = false;
  bool GoOn = true;
  std::vector<std::string> Questions;
  std::vector<std::string> Errors;
  bool AskYesNo(const std::string& caption, const std::string& text) override {
    Questions.push_back(caption + ": " + text);
    return AnswerYes;
  }
  bool ReportError(const std::string& message) override {
    Errors.push_back(message);
    return GoOn;
  }
};
