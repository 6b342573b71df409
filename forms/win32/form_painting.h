// Everything a form shows besides its text boxes: the back colour, the
// picture and the windowless labels, drawn by one routine.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "twips.h"

namespace forms {

struct LabelText {
  std::wstring caption;
  RECT boxPx;
};

struct FormLook {
  COLORREF backColor = RGB(0, 0, 0);
  HBITMAP picture = nullptr;  // at the form's DPI, drawn from the top-left corner, clipped
  HFONT labelFont = nullptr;
  RECT focusCuePx = {};  // the keyboard's focus rectangle; empty: none
};

// Times New Roman 12 point bold at that DPI. The caller owns it.
HFONT CreateLabelFont(int dpi);

// The labels' font at that DPI: Times New Roman 12 point bold, a pixel
// smaller at a time while a caption that fits its box at 96 DPI would not fit
// it at this DPI (glyphs and lines do not grow quite as the boxes do). At 96
// DPI it is the 12 point font. captions and boxes go in pairs.
HFONT CreateFittedLabelFont(int dpi, const std::vector<std::wstring>& captions,
                            const std::vector<TwipsRect>& boxes);

// The text boxes' font, the stock GUI font's face at 8 point at that DPI (at
// 96 DPI the stock font as a 96-DPI sign-in makes it); nullptr on failure.
// The caller owns it.
HFONT CreateTextBoxFont(int dpi);

// The picture drawn at that DPI, smoothly stretched (HALFTONE) from its
// 96-DPI pixels; nullptr at 96 DPI, where the picture is used as it is, or
// on failure. The caller owns it.
HBITMAP CreateScaledPicture(HBITMAP picture, int dpi);

// Paints the whole client area (clientPx wide and high) into dc.
void PaintFormContent(HDC dc, SIZE clientPx, const FormLook& look,
                      const std::vector<LabelText>& labels);

// Paints through an off-screen bitmap, so that labels drawn over the picture
// never flicker.
void PaintFormBuffered(HDC dc, const RECT& dirtyPx, SIZE clientPx, const FormLook& look,
                       const std::vector<LabelText>& labels);

}  // namespace forms
