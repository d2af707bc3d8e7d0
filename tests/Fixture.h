#pragma once
// Test helpers: a throw-away data folder, tiny pictures, and a headless game whose
// platform seams record what the game did.

#include "form/TForm1.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  // Writes a text file (lines joined with CR LF, and a final CR LF).
  void Write(const std::string& relative, const std::vector<std::string>& lines) const;
  // Writes a file exactly as given.
  void WriteRaw(const std::string& relative, const std::string& bytes) const;
  // A small solid-colour picture; the format follows the ending (.jpg or .png).
  void Picture(const std::string& relative, uint8_t r, uint8_t g, uint8_t b, int w = 8,
               int h = 8) const;
  // A frame picture for drawn buttons: a ring `border` pixels wide around the middle.
  void Frame(const std::string& relative, int w, int h, int border, uint32_t ring, uint32_t middle) const;
  // An opaque grey PNG with the rows from `top` to `bottom` (not included) wholly clear.
  void ClearRows(const std::string& relative, int w, int h, int top, int bottom) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

private:
  std::string path_;
};

// Starts SDL's picture decoding once for a test program.
void StartPictures();

// While it lives, every write to a file fails as on a full disk (EFBIG): the process
// may write no file bytes at all. Works for root too, where a read-only folder would not.
class FullDisk {
public:
  // Only Linux lets a test limit the size of the files it writes (Windows has no such
  // limit): a test skips its full-disk part where it cannot be set up.
#ifdef _WIN32
  static constexpr bool kPossible = false;
#else
  static constexpr bool kPossible = true;
#endif
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

private:
  unsigned long long limit_[2];
  void (*handler_)(int);
};

// A game with recording seams over a fixture data folder.
struct HeadlessGame {
  explicit HeadlessGame(const std::string& root, int clientWidth = 1920, int clientHeight = 1055);
  RecordingCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

// A minimal data folder: a main menu with two buttons ("NewGame", "Options") and an
// options menu with a "PauseMenu" button.
void WriteMinimalMenus(const TempDir& dir);

// A six-line button record.
std::vector<std::string> Button(double l, double t, double r, double b, const std::string& target,
                                const std::string& label = "");
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts);

// Writes the zip `out` by running a few lines of Python with `zipfile` imported, `out`
// the zip's path and `folder` a story folder; whole(z) adds every file of the folder.
void MakeZip(const std::string& out, const std::string& folder, const std::string& body);
// The whole folder as a story file.
inline constexpr const char* kWholeStory = "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n    whole(z)";
