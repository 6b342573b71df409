// What the handle and the reason dialog share: one text box whose text is
// read whenever a line needs it, an OK that brings the main window back, a
// first place of Windows' choosing, and a press anywhere else drags them.
#pragma once

#include <string>

#include "form_base.h"

namespace forms {

class DialogForm : public FormBase {
 public:
  using FormBase::FormBase;

  enum TextBox { kText1 };

  std::wstring Text1() { return Window().TextBoxText(kText1); }

 protected:
  // A dialog's design with everything but its labels: its size, picture and
  // text box.
  FormDesign DialogDesign(int widthTwips, int heightTwips, int pictureId,
                          const TextBoxDesign& text1);
  // OK copies nothing: the next line that carries the handle or the reason
  // reads the box. Closing the dialog (Alt+F4) is its OK.
  void BackToMainWindow();
  void Form_QueryUnload() { BackToMainWindow(); }

 private:
  void Form_Load() override;
};

}  // namespace forms
