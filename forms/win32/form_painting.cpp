#include "form_painting.h"

#include <algorithm>

#include "scoped_gdi.h"

namespace forms {
namespace {

constexpr int kLabelPointSize = 12;
constexpr int kPointsPerInch = 72;
constexpr int kLabelWeight = FW_BOLD;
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

}  // namespace

HFONT CreateLabelFont() {
  ScreenDc screen;
  const int heightPx = -MulDiv(kLabelPointSize, GetDeviceCaps(screen.Get(), LOGPIXELSY),
                               kPointsPerInch);
  return CreateFontW(heightPx, 0, 0, 0, kLabelWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_ROMAN, L"Times New Roman");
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
