// Everything a form shows besides its text boxes: the back colour, the
// picture and the windowless labels, drawn by one routine.
#pragma once

#include "windows_headers.h"

#include <string>
#include <vector>

namespace forms {

struct LabelText {
  std::wstring caption;
  RECT boxPx;
};

struct FormLook {
  COLORREF backColor = RGB(0, 0, 0);
  HBITMAP picture = nullptr;  // drawn unscaled from the top-left corner
  HFONT labelFont = nullptr;
};

// Times New Roman 12 point bold at the screen's resolution. The caller owns it.
HFONT CreateLabelFont();

// Paints the whole client area (clientPx wide and high) into dc.
void PaintFormContent(HDC dc, SIZE clientPx, const FormLook& look,
                      const std::vector<LabelText>& labels);

// Paints through an off-screen bitmap, so that labels drawn over the picture
// never flicker.
void PaintFormBuffered(HDC dc, const RECT& dirtyPx, SIZE clientPx, const FormLook& look,
                       const std::vector<LabelText>& labels);

}  // namespace forms
