/*
 * A toast gets its deadline from Now; without that clock it never expires.
 */
#include "form/Toast.h"

#include "form/TForm1.h"

void TForm1::ShowToast(const std::string& text) {
  Toast = text;
  ToastUntil = Now ? Now() + kToastMs : 0;
  Redraw();
}

bool ToastExpired(const TForm1& f) { return !f.Toast.empty() && f.Now && f.Now() >= f.ToastUntil; }
