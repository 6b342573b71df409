#include "form_base.h"

#include <string>

#include "chat_courier.h"
#include "velmora32.h"

namespace forms {

void FormBase::Send(const std::wstring& line, velmora32::MinuteTick tick) {
  if (forms_.LoggedOut()) return;
  forms_.NoteLinePosted();
  velmora32::PostChatLine(forms_.engine().Courier(), forms_.engine(), line, tick);
}

// The drag is over when DragForm returns: its end is confirmed once.
void FormBase::Drag() {
  velmora32::DragForm(forms_.windows(), hWnd());
  forms_.FormDragged(*this);
}

}  // namespace forms
