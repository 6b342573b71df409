// The form's watch on the session's lock: Windows tells a window that has
// registered for it when the user's session locks (Win+L, the lock after the
// screen saver) and unlocks. Registered only while someone asks.
#include <windows.h>
#include <wtsapi32.h>

#include <functional>

#include "win32_form.h"

namespace forms {

// Windows may refuse: early after logon, until its terminal services are
// ready, it answers RPC_S_INVALID_BINDING. The caller hears of it and tells
// the user; the watch is not kept waiting for the services, as a wait on
// an event that may never come would leave the choice showing a promise.
bool Win32Form::WatchSessionLock(bool watch) {
  if (watch == watchingSessionLock_ || !hwnd_) return watch == watchingSessionLock_;
  if (watch) {
    watchingSessionLock_ = WTSRegisterSessionNotification(hwnd_, NOTIFY_FOR_THIS_SESSION) != FALSE;
    if (!watchingSessionLock_ && lastFailure_) *lastFailure_ = GetLastError();
    return watchingSessionLock_;
  }
  WTSUnRegisterSessionNotification(hwnd_);
  watchingSessionLock_ = false;
  return true;
}

// The other session changes (a remote connection, a user switch) are not
// the lock's.
void Win32Form::OnSessionChange(WPARAM change) {
  if (!watchingSessionLock_ || (change != WTS_SESSION_LOCK && change != WTS_SESSION_UNLOCK)) return;
  const std::function<void(bool)> onSessionLock = onSessionLock_;
  if (onSessionLock) onSessionLock(change == WTS_SESSION_LOCK);
}

}  // namespace forms
