// FormTextBox: one EDIT text box of a form, as the form, its layout and its
// keyboard share it.
#pragma once

#include <windows.h>

#include <string>

#include "twips.h"

namespace forms {

// Its window, its place as designed (the layout puts it at the form's DPI)
// and what a screen reader calls it.
struct FormTextBox {
  HWND window = nullptr;
  TwipsRect twips;
  std::wstring accessibleName;
};

}  // namespace forms
