#include "failure_notices.h"

#include "announcement_lines.h"

namespace forms {

namespace {
void AddSystemReason(FormsEngine& engine, std::wstring& text) {
  const std::wstring reason = engine.LastFailureReason();
  if (!reason.empty()) text += L"\n\nWindows says: " + reason;
}
}  // namespace

// The message box runs the thread's messages while it is open: without the
// stop, the minute timer and the user's clicks would run their handlers
// behind it and could fail again, stacking boxes.
void FailAndEnd(FormsEngine& engine, const std::wstring& what) {
  std::wstring text = L"Tarnwick idle cannot go on: " + what + L".";
  AddSystemReason(engine, text);
  engine.StopHandlers();
  engine.ShowMessageBox(text, announcement_lines::kApplicationTitle);
  engine.EndProcess(kExitCodeFailed);
}

// Windows refuses early after logon, until its terminal services are ready
// (the system's reason then reads oddly: "The binding handle is invalid"), so
// the message says what a user can do.
void TellLockWatchRefused(FormsEngine& engine) {
  std::wstring text =
      L"Windows did not agree to tell Tarnwick idle when the screen locks, so auto-away "
      L"\"when the screen locks\" stays off. Shortly after you sign in Windows may not be "
      L"ready for this yet: choose it again in a moment.";
  AddSystemReason(engine, text);
  engine.ShowMessageBox(text, announcement_lines::kApplicationTitle);
}

}  // namespace forms
