// A form's sizes, places, fonts and picture at a DPI (dpi_layout.h).
#include "dpi_layout.h"

#include <utility>

#include "form_dpi.h"

namespace forms {
namespace {

RECT ToPixelRect(const TwipsRect& rect, int dpi) {
  const PixelBox box = TwipsToPixels(rect, dpi);
  return {box.left, box.top, box.right, box.bottom};
}

COLORREF ToColorRef(unsigned rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

DpiLayout::DpiLayout(const FormDesign& design, std::vector<FormLabel>& labels,
                     const std::vector<FormTextBox>& textBoxes)
    : labels_(labels),
      textBoxes_(textBoxes),
      clientTwips_{design.clientWidthTwips, design.clientHeightTwips} {
  look_.backColor = ToColorRef(design.backColorRgb);
}

void DpiLayout::TakePicture(HBITMAP picture) {
  picture_.Reset(picture);
  look_.picture = picture_.Get();
}

void DpiLayout::LayOutAt(int dpi) {
  dpi_ = dpi;
  clientPx_ = {TwipsToPixels(clientTwips_.cx, dpi), TwipsToPixels(clientTwips_.cy, dpi)};
  for (FormLabel& label : labels_) label.text.boxPx = ToPixelRect(label.twips, dpi);

  labelFont_.Reset();
  FitLabelFont();
  scaledPicture_.Reset(picture_.Get() ? CreateScaledPicture(picture_.Get(), dpi) : nullptr);
  look_.picture = scaledPicture_.Get() ? scaledPicture_.Get() : picture_.Get();
  if (!window_) return;

  // The text boxes take their new font before the old one goes.
  GdiObject<HFONT> oldTextBoxFont(textBoxFont_.Release());
  textBoxFont_.Reset(CreateTextBoxFont(dpi));
  const HGDIOBJ textBoxFont =
      textBoxFont_.Get() ? textBoxFont_.Get() : GetStockObject(DEFAULT_GUI_FONT);
  for (const FormTextBox& textBox : textBoxes_) {
    const RECT box = ToPixelRect(textBox.twips, dpi);
    SendMessageW(textBox.window, WM_SETFONT, reinterpret_cast<WPARAM>(textBoxFont), FALSE);
    SetWindowPos(textBox.window, nullptr, box.left, box.top, box.right - box.left,
                 box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(textBox.window, nullptr, TRUE);
  }
  const SIZE window = WindowSizeAt(dpi);
  SetWindowPos(window_, nullptr, 0, 0, window.cx, window.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, FALSE);
}

void DpiLayout::FollowMonitor(HMONITOR monitor) {
  const int dpi = DpiOfMonitor(monitor);
  if (dpi != dpi_) LayOutAt(dpi);
}

bool DpiLayout::FitLabelFont() {
  std::vector<std::wstring> captions;
  std::vector<TwipsRect> boxes;
  for (const FormLabel& label : labels_) {
    captions.push_back(label.text.caption);
    boxes.push_back(label.twips);
  }
  GdiObject<HFONT> fitted(CreateFittedLabelFont(dpi_, captions, boxes));
  LOGFONTW now = {};
  LOGFONTW wanted = {};
  if (labelFont_.Get() && GetObjectW(labelFont_.Get(), sizeof(now), &now) &&
      GetObjectW(fitted.Get(), sizeof(wanted), &wanted) && now.lfHeight == wanted.lfHeight) {
    return false;
  }
  labelFont_ = std::move(fitted);
  look_.labelFont = labelFont_.Get();
  return true;
}

// The size of the window around the client area at that DPI.
SIZE DpiLayout::WindowSizeAt(int dpi) const {
  RECT frame = {0, 0, TwipsToPixels(clientTwips_.cx, dpi), TwipsToPixels(clientTwips_.cy, dpi)};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace forms
