#include "form_base.h"

#include <string>

#include "chat_courier.h"
#include "velmora32.h"

namespace forms {

void FormBase::Send(const std::wstring& line, velmora32::MinuteTick tick) {
  if (line.empty() || forms_.LoggedOut()) return;
  forms_.BeforeOwnLine();
  FormsEngine& engine = forms_.engine();
  const double postedAt = engine.MonotonicSeconds();
  const velmora32::Ticket ticket = engine.Courier().Post(line, tick);
  forms_.ownLines().Posted(ticket, postedAt, engine.Pointer());
  if (velmora32::WaitForLine(engine.Courier(), engine, ticket)) {
    forms_.ownLines().Finished(ticket, engine.MonotonicSeconds());
  }
}

// The drag is over when DragForm returns: its end is confirmed once.
void FormBase::Drag() {
  velmora32::DragForm(forms_.windows(), hWnd());
  forms_.FormDragged(*this);
}

}  // namespace forms
