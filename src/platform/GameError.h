#pragma once
// The one error type of the game. Every failure to read a file, decode a picture or
// convert a number is thrown as a GameError whose message names the file, the line
// and what was wrong; the event loop shows it to the player, who may go on or quit.

#include <stdexcept>
#include <string>

class GameError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A line from a data file as a message quotes it: at most about 120 bytes (cut on a
// character boundary, then "…"), with NUL, tabs and other control bytes written as
// escapes so that the message can be neither cut short nor made enormous.
std::string QuoteForMessage(const std::string& text);

// The text between double quotes, as it is. Built by appending: MinGW's GCC 12 warns
// falsely (-Wrestrict) on a literal added in front of a temporary string.
std::string InQuotes(const std::string& text);

// "path:line: what: "text"" — the form editors and the content checker jump to. The
// text is quoted with QuoteForMessage.
std::string DescribeAt(const std::string& path, int line, const std::string& what,
                       const std::string& text);

// "path: what" for failures that belong to the whole file (it cannot be opened).
std::string DescribeFile(const std::string& path, const std::string& what);

// The message with each Windows path in it (C:\Games\Vellmoor\data/saves/x.txt, or
// one beginning \\server) written with `separator` alone between its parts. A path
// runs to the ':' that follows it (no Windows name holds one), a double quote or the
// line's end, so "file:line: what" keeps its line and what, and a quoted line its slashes.
std::string PathsWithSeparator(const std::string& message, char separator);

[[noreturn]] void FailAt(const std::string& path, int line, const std::string& what,
                         const std::string& text);
[[noreturn]] void FailFile(const std::string& path, const std::string& what);
