#pragma once
// A file named in another file (a menu by a button, a dialogue by a list) that cannot
// be opened or read as a whole: the error also says where the name is written, since
// that is most often where the mistake is.
//   "txts/Town.txt:11 names the menu Mil: images/Mil.jpg: cannot open the file (...)"

#include "platform/GameError.h"

#include <initializer_list>
#include <string>

// Runs `open`; a GameError about one of `files` as a whole (the message starts with its
// path and ": ", where an error inside the file would give a line) is raised again
// with "NAMEDAT names WHAT: " in front. Other errors pass unchanged.
template <class Open>
void OpenNamedFile(std::initializer_list<std::string> files, const std::string& namedAt, const std::string& what,
                   Open open) {
  try {
    open();
  } catch (const GameError& e) {
    const std::string message = e.what();
    for (const std::string& file : files)
      if (message.rfind(file + ": ", 0) == 0) throw GameError(namedAt + " names " + what + ": " + message);
    throw;
  }
}

// "path:line", the place a name is written.
inline std::string NamedAt(const std::string& path, int line) { return path + ":" + std::to_string(line); }
