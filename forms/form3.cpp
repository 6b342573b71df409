#include "form3.h"

#include "form1.h"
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
  d.onMouseDown = [this] { Form_MouseDown(); };
  d.onClose = [this] { Form_QueryUnload(); };
  d.labels = {
      {L"set reason", place::kTitle, nullptr, [this] { Label1_MouseDown(); }},
      {L"OK?", place::kOk, [this] { Label2_Click(); }, nullptr},
  };
  d.textBoxes = {{L"away", place::kText}};
  return d;
}

void Form3::Form_Load() { velmora32::KeepOnTop(forms_.windows(), hWnd()); }

// Closing the dialog is its OK: the main window comes back.
void Form3::Form_QueryUnload() { Label2_Click(); }

void Form3::Form_MouseDown() { velmora32::DragForm(forms_.windows(), hWnd()); }
void Form3::Label1_MouseDown() { velmora32::DragForm(forms_.windows(), hWnd()); }

void Form3::Label2_Click() {
  forms_.form1().Show();
  Hide();
}

}  // namespace forms
