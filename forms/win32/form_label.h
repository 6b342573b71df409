// FormLabel: one painted label of a form, as the form and its keyboard
// share it.
#pragma once

#include <functional>

#include "form_painting.h"
#include "forms_engine.h"

namespace forms {

// Its place as designed, what the painter draws (the caption and the box at
// the form's DPI), its handlers, and whether its click opens the menu. It
// takes the keyboard's focus and a screen reader's press where it has a
// click handler.
struct FormLabel {
  TwipsRect twips;
  LabelText text;
  std::function<void()> onClick;
  std::function<void()> onMouseDown;
  bool opensMenu = false;
};

}  // namespace forms
