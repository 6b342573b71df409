// Recognises the font a form's labels were drawn in, from the screen: each
// caption is drawn here again in Times New Roman bold of every height from
// 12 point down to half of it, and the height whose text pixels match the
// ones on screen is the label's font.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "twips.h"

namespace win_test {

// A form's labels: the caption each shows and its box.
struct FormLabels {
  std::vector<std::wstring> captions;
  std::vector<forms::TwipsRect> boxes;
};

// Judges the labels as the form shows them at that DPI and says what is
// wrong, one line per fault: a label's font is the Times New Roman bold
// height whose text, drawn here, gives the text pixels the form shows in the
// box where no child window covers it (all but at most one in a hundred);
// with it the whole text must lie inside the box, and it is 12 point or at
// most a tenth smaller. Empty when all is well.
std::vector<std::string> LabelFaults(HWND form, const FormLabels& labels, int dpi);

}  // namespace win_test
