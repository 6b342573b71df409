#include "form_base.h"

#include "velmora32.h"

namespace forms {

// The drag is over when DragForm returns: its end is confirmed once.
void FormBase::Drag() {
  velmora32::DragForm(windows(), hWnd());
  forms_.FormDragged(*this);
}

}  // namespace forms
