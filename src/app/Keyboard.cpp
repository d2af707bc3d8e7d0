// The keyboard and the mouse wheel beyond the Escape key.
#include "app/TForm1.h"
#include "platform/Keys.h"

void TForm1::FormKeyDown(int Key, int Modifiers) {
  (void)Modifiers;
  if (Author.Enabled && AuthorKey(Key)) return;
  if (Key == KeyEscape) {
    char escape = 27;
    FormKeyPress(escape);
  }
}

void TForm1::FormMouseWheel(int Delta) { (void)Delta; }
