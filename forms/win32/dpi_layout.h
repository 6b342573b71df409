// DpiLayout: a form laid out at a DPI. From the design's sizes and places
// in twips it makes the labels' and text boxes' boxes in pixels, their
// fonts, the picture as drawn at that DPI and the window's size; the form
// lays itself out again whenever the DPI of its monitor changes.
#pragma once

#include <windows.h>

#include <vector>

#include "form_label.h"
#include "form_painting.h"
#include "form_text_box.h"
#include "forms_engine.h"
#include "scoped_gdi.h"

namespace forms {

// The form window's styles, whose frame lies around the laid-out client
// area. A tool window gets no taskbar button and no Alt-Tab entry.
constexpr DWORD kFormStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_TOOLWINDOW;

class DpiLayout {
 public:
  // The labels and text boxes are the form's, laid out where they stand;
  // at 96 DPI until the first LayOutAt.
  DpiLayout(const FormDesign& design, std::vector<FormLabel>& labels,
            const std::vector<FormTextBox>& textBoxes);
  DpiLayout(const DpiLayout&) = delete;
  DpiLayout& operator=(const DpiLayout&) = delete;

  // The picture as loaded (its pixels are 96-DPI pixels), or nullptr.
  void TakePicture(HBITMAP picture);
  // The form's window; nullptr once it is gone.
  void SetWindow(HWND window) { window_ = window; }

  // Converts every size and place from twips at that DPI and remakes the
  // fonts and the picture for it; the window, when there is one, takes the
  // new size with its top-left corner kept.
  void LayOutAt(int dpi);
  // Lays out at the DPI of that monitor, if it is not the DPI now.
  void FollowMonitor(HMONITOR monitor);
  // The labels' font at the DPI now for their captions now; true if it
  // changed.
  bool FitLabelFont();

  int Dpi() const { return dpi_; }
  SIZE ClientPx() const { return clientPx_; }
  SIZE WindowSizeAt(int dpi) const;
  // The back colour, the picture and the labels' font at the DPI now.
  const FormLook& Look() const { return look_; }

 private:
  HWND window_ = nullptr;
  std::vector<FormLabel>& labels_;
  const std::vector<FormTextBox>& textBoxes_;
  int dpi_ = kDefaultDpi;
  SIZE clientTwips_ = {};
  SIZE clientPx_ = {};
  GdiObject<HBITMAP> picture_;        // as loaded: its pixels are 96-DPI pixels
  GdiObject<HBITMAP> scaledPicture_;  // at dpi_ when that is not 96
  GdiObject<HFONT> labelFont_;
  GdiObject<HFONT> textBoxFont_;      // at dpi_; none if it could not be made: the stock font
  FormLook look_;
};

}  // namespace forms
