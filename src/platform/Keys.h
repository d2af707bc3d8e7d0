#pragma once
// The keys the game listens to, as the event loop hands them over. A printable key is
// its own lower-case character ('a'..'z', '0'..'9', ' '), Return is '\r', Tab '\t',
// Escape 27 and Backspace 8; keys without a character have codes from 256 up.
// Modifiers is a set of the Key* flags below.

enum GameKey : int {
  KeyNone = 0,
  KeyBackspace = 8,
  KeyTab = '\t',
  KeyReturn = '\r',
  KeyEscape = 27,
  KeySpace = ' ',
  KeyUp = 256,
  KeyDown,
  KeyLeft,
  KeyRight,
  KeyHome,
  KeyEnd,
  KeyPageUp,
  KeyPageDown,
  KeyF1,  // KeyF1 + n - 1 is the key Fn, up to F12
  KeyF12 = KeyF1 + 11,
  // A game controller's own buttons, beyond those that act as keys (the pad as the
  // arrows, A as Return, B as Escape): Start, and the shoulder buttons.
  KeyPause,
  KeySpeedDown,
  KeySpeedUp,
};

enum KeyModifier : int {
  ModNone = 0,
  ModShift = 1,
  ModCtrl = 2,
  ModAlt = 4,
};

// The function key Fn (1..12).
constexpr int FunctionKey(int n) { return KeyF1 + n - 1; }
