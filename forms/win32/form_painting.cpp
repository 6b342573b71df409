// The painter (form_painting.h): the fonts at a DPI (the labels' fitted to
// their captions, the text boxes'), the picture scaled to it, and the one
// routine that draws a form's content, buffered or straight.
#include "form_painting.h"

#include <algorithm>

#include "scoped_gdi.h"
#include "twips.h"

namespace forms {
namespace {

constexpr int kLabelPointSize = 12;
constexpr int kPointsPerInch = 72;
constexpr int kLabelWeight = FW_BOLD;
constexpr int kTextBoxPointSize = 8;
constexpr UINT kLabelTextFormat = DT_LEFT | DT_WORDBREAK;

void DrawPicture(HDC dc, SIZE clientPx, HBITMAP picture) {
  BITMAP size = {};
  if (GetObjectW(picture, sizeof(size), &size) != sizeof(size)) return;
  MemoryDc source(dc);
  SelectedObject selected(source.Get(), picture);
  BitBlt(dc, 0, 0, std::min<LONG>(size.bmWidth, clientPx.cx),
         std::min<LONG>(size.bmHeight, clientPx.cy), source.Get(), 0, 0, SRCCOPY);
}

// Without DT_NOCLIP, DrawText clips to the box: wrapped lines that fall
// below its bottom edge are cut off.
void DrawLabel(HDC dc, const LabelText& label) {
  RECT box = label.boxPx;
  DrawTextW(dc, label.caption.c_str(), static_cast<int>(label.caption.size()), &box,
            kLabelTextFormat);
}

HFONT CreateLabelFontOfHeight(int heightPx) {
  return CreateFontW(-heightPx, 0, 0, 0, kLabelWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_ROMAN, L"Times New Roman");
}

// Whether the caption, laid out as DrawLabel lays it out, lies inside the box.
bool Fits(HDC dc, HFONT font, const std::wstring& caption, const TwipsRect& box, int dpi) {
  const PixelBox boxPx = TwipsToPixels(box, dpi);
  RECT text = {0, 0, boxPx.right - boxPx.left, 0};
  SelectedObject selected(dc, font);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            kLabelTextFormat | DT_CALCRECT);
  return text.right <= boxPx.right - boxPx.left && text.bottom <= boxPx.bottom - boxPx.top;
}

}  // namespace

HFONT CreateLabelFont(int dpi) {
  return CreateLabelFontOfHeight(MulDiv(kLabelPointSize, dpi, kPointsPerInch));
}

HFONT CreateFittedLabelFont(int dpi, const std::vector<std::wstring>& captions,
                            const std::vector<TwipsRect>& boxes) {
  const int nominalPx = MulDiv(kLabelPointSize, dpi, kPointsPerInch);
  if (dpi == kDefaultDpi) return CreateLabelFontOfHeight(nominalPx);
  ScreenDc screen;
  GdiObject<HFONT> designFont(CreateLabelFont(kDefaultDpi));
  std::vector<size_t> mustFit;
  for (size_t i = 0; i < captions.size() && i < boxes.size(); ++i) {
    if (Fits(screen.Get(), designFont.Get(), captions[i], boxes[i], kDefaultDpi)) {
      mustFit.push_back(i);
    }
  }
  const int smallestPx = nominalPx * 3 / 4;  // the text stays readable at its size
  for (int heightPx = nominalPx; heightPx > smallestPx; --heightPx) {
    GdiObject<HFONT> font(CreateLabelFontOfHeight(heightPx));
    bool allFit = true;
    for (size_t i : mustFit) {
      allFit = allFit && Fits(screen.Get(), font.Get(), captions[i], boxes[i], dpi);
    }
    if (allFit) return font.Release();
  }
  return CreateLabelFontOfHeight(smallestPx);
}

// The stock font is made for the DPI the user signed in with, which need not
// be the form's: its height is set for the form's DPI, 96 included.
HFONT CreateTextBoxFont(int dpi) {
  LOGFONTW font = {};
  if (!GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font)) return nullptr;
  font.lfHeight = -MulDiv(kTextBoxPointSize, dpi, kPointsPerInch);
  font.lfWidth = 0;
  return CreateFontIndirectW(&font);
}

HBITMAP CreateScaledPicture(HBITMAP picture, int dpi) {
  BITMAP size = {};
  if (dpi == kDefaultDpi || GetObjectW(picture, sizeof(size), &size) != sizeof(size)) {
    return nullptr;
  }
  const int width = MulDiv(size.bmWidth, dpi, kDefaultDpi);
  const int height = MulDiv(size.bmHeight, dpi, kDefaultDpi);
  ScreenDc screen;
  GdiObject<HBITMAP> scaled(CreateCompatibleBitmap(screen.Get(), width, height));
  MemoryDc source(screen.Get());
  MemoryDc target(screen.Get());
  if (!scaled.Get() || !source.Get() || !target.Get()) return nullptr;
  bool drawn = false;
  {
    SelectedObject from(source.Get(), picture);
    SelectedObject to(target.Get(), scaled.Get());
    SetStretchBltMode(target.Get(), HALFTONE);
    SetBrushOrgEx(target.Get(), 0, 0, nullptr);  // as HALFTONE asks
    drawn = StretchBlt(target.Get(), 0, 0, width, height, source.Get(), 0, 0, size.bmWidth,
                       size.bmHeight, SRCCOPY) != FALSE;
  }
  return drawn ? scaled.Release() : nullptr;
}

void PaintFormContent(HDC dc, SIZE clientPx, const FormLook& look,
                      const std::vector<LabelText>& labels) {
  const RECT client = {0, 0, clientPx.cx, clientPx.cy};
  GdiObject<HBRUSH> back(CreateSolidBrush(look.backColor));
  FillRect(dc, &client, back.Get());
  if (look.picture) DrawPicture(dc, clientPx, look.picture);

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  SelectedObject font(dc, look.labelFont ? static_cast<HGDIOBJ>(look.labelFont)
                                         : GetStockObject(SYSTEM_FONT));
  for (const LabelText& label : labels) DrawLabel(dc, label);
  if (!IsRectEmpty(&look.focusCuePx)) {
    SetTextColor(dc, RGB(0, 0, 0));  // DrawFocusRect inverts with the text colour's pattern
    DrawFocusRect(dc, &look.focusCuePx);
  }
}

void PaintFormBuffered(HDC dc, const RECT& dirtyPx, SIZE clientPx, const FormLook& look,
                       const std::vector<LabelText>& labels) {
  if (clientPx.cx <= 0 || clientPx.cy <= 0) return;
  MemoryDc buffer(dc);
  GdiObject<HBITMAP> bits(CreateCompatibleBitmap(dc, clientPx.cx, clientPx.cy));
  if (!buffer.Get() || !bits.Get()) {
    PaintFormContent(dc, clientPx, look, labels);  // no memory for a buffer: flicker instead
    return;
  }
  {
    SelectedObject selected(buffer.Get(), bits.Get());
    PaintFormContent(buffer.Get(), clientPx, look, labels);
    BitBlt(dc, dirtyPx.left, dirtyPx.top, dirtyPx.right - dirtyPx.left,
           dirtyPx.bottom - dirtyPx.top, buffer.Get(), dirtyPx.left, dirtyPx.top, SRCCOPY);
  }
}

}  // namespace forms
