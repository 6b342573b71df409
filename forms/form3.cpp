#include "form3.h"

#include "form1.h"
#include "resource_ids.h"
#include "velmora32.h"

namespace forms {

FormDesign Form3::Design() {
  FormDesign d;
  d.clientWidthTwips = 3330;
  d.clientHeightTwips = 315;
  d.position = FirstPosition::kWindowsDefault;
  d.pictureId = IDR_MAIN_PICTURE;
  d.onMouseDown = [this] { Form_MouseDown(); };
  d.labels = {
      {L"set reason", {0, 0, 1095, 255}, nullptr, [this] { Label1_MouseDown(); }},
      {L"OK?", {2640, 0, 615, 255}, [this] { Label2_Click(); }, nullptr},
  };
  d.textBoxes = {{L"away", {1080, 0, 1455, 285}}};
  return d;
}

void Form3::Form_Load() { velmora32::KeepOnTop(forms_.windows(), hWnd()); }

void Form3::Form_MouseDown() { velmora32::DragForm(forms_.windows(), hWnd()); }
void Form3::Label1_MouseDown() { velmora32::DragForm(forms_.windows(), hWnd()); }

void Form3::Label2_Click() {
  forms_.form1().Show();
  Hide();
}

}  // namespace forms
