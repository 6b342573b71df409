#include "form2.h"

#include "form_layouts.h"
#include "resource_ids.h"
#include "velmora32.h"

namespace forms {

FormDesign Form2::Design() {
  namespace place = layout::handle_dialog;
  FormDesign d;
  d.clientWidthTwips = place::kWidth;
  d.clientHeightTwips = place::kHeight;
  d.position = FirstPosition::kWindowsDefault;
  d.pictureId = IDR_DIALOG_PICTURE;
  d.onMouseDown = [this] { Drag(); };
  d.onClose = [this] { BackToMainWindow(); };  // closing the dialog is its OK
  d.labels = {{L"OK?", place::kOk, [this] { BackToMainWindow(); }, nullptr}};
  d.textBoxes = {{L"enter handle", place::kText, L"handle"}};
  d.accessibleName = L"Tarnwick idle: handle";
  d.defaultLabel = kLabel1;  // Enter in the text box is OK?
  return d;
}

void Form2::Form_Load() { velmora32::KeepOnTop(forms_.windows(), hWnd()); }

}  // namespace forms
