#include "dialog_form.h"

#include "velmora32.h"

namespace forms {

FormDesign DialogForm::DialogDesign(int widthTwips, int heightTwips, int pictureId,
                                    const TextBoxDesign& text1) {
  FormDesign d;
  d.clientWidthTwips = widthTwips;
  d.clientHeightTwips = heightTwips;
  d.position = FirstPosition::kWindowsDefault;
  d.pictureId = pictureId;
  d.onMouseDown = [this] { Drag(); };
  d.onClose = [this] { Form_QueryUnload(); };
  d.textBoxes = {text1};
  return d;
}

// OK confirms the text: the settings are saved with it before the strip
// comes back, so that once it shows, the text is on disk.
void DialogForm::BackToMainWindow() {
  forms_.SaveSettings();
  forms_.ShowMainWindow();
  Hide();
}

void DialogForm::Form_Load() { velmora32::KeepOnTop(windows(), hWnd()); }

}  // namespace forms
