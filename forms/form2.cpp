#include "form2.h"

#include "form1.h"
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
  d.onMouseDown = [this] { Form_MouseDown(); };
  d.onClose = [this] { Form_QueryUnload(); };
  d.labels = {{L"OK?", place::kOk, [this] { Label1_Click(); }, nullptr}};
  d.textBoxes = {{L"enter handle", place::kText}};
  return d;
}

void Form2::Form_Load() { velmora32::KeepOnTop(forms_.windows(), hWnd()); }

// Closing the dialog is its OK: the main window comes back.
void Form2::Form_QueryUnload() { Label1_Click(); }

void Form2::Form_MouseDown() { velmora32::DragForm(forms_.windows(), hWnd()); }

// OK copies nothing: the next line that carries the handle reads the box.
void Form2::Label1_Click() {
  forms_.form1().Show();
  Hide();
}

}  // namespace forms
