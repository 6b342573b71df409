#include "form3.h"

#include "form_layouts.h"
#include "resource_ids.h"
#include "velmora32.h"

namespace forms {

FormDesign Form3::Design() {
  namespace place = layout::reason_dialog;
  FormDesign d;
  d.clientWidthTwips = place::kWidth;
  d.clientHeightTwips = place::kHeight;
  d.position = FirstPosition::kWindowsDefault;
  d.pictureId = IDR_MAIN_PICTURE;
  d.onMouseDown = [this] { Drag(); };
  d.onClose = [this] { BackToMainWindow(); };  // closing the dialog is its OK
  d.labels = {
      {L"set reason", place::kTitle, nullptr, [this] { Drag(); }},
      {L"OK?", place::kOk, [this] { BackToMainWindow(); }, nullptr},
  };
  d.textBoxes = {{L"away", place::kText, L"reason"}};
  d.accessibleName = L"Tarnwick idle: reason";
  d.defaultLabel = kLabel2;  // Enter in the text box is OK?
  return d;
}

void Form3::Form_Load() { velmora32::KeepOnTop(forms_.windows(), hWnd()); }

}  // namespace forms
