// The form's watch on the session's lock: Windows tells a window that has
// registered for it when the user's session locks (Win+L, the lock after the
// screen saver) and unlocks. Registered only while someone asks.
#include <windows.h>
#include <wtsapi32.h>

#include <functional>

#include "form_requests.h"
#include "handler_copy.h"
#include "win32_form.h"

namespace forms {
namespace {

// On a thread of the pool: the form hears of it on its own thread.
void CALLBACK PostTerminalServicesReady(void* form, BOOLEAN) {
  PostMessageW(static_cast<HWND>(form), kTerminalServicesReadyMessage, 0, 0);
}

}  // namespace

// Windows may refuse. Early after logon, until its terminal services are
// ready, it answers RPC_S_INVALID_BINDING and sets the event
// Global\TermSrvReadyEvent once they are: the watch then waits for that
// event on the thread pool, without polling, and registers when it comes.
// Any other refusal is the caller's to tell.
bool Win32Form::WatchSessionLock(bool watch) {
  if (!hwnd_) return !watch;
  if (!watch) {
    StopWaitingForTerminalServices();
    if (watchingSessionLock_) WTSUnRegisterSessionNotification(hwnd_);
    watchingSessionLock_ = false;
    return true;
  }
  if (watchingSessionLock_ || terminalServicesWait_) return true;
  watchingSessionLock_ = WTSRegisterSessionNotification(hwnd_, NOTIFY_FOR_THIS_SESSION) != FALSE;
  if (watchingSessionLock_) return true;
  const DWORD error = GetLastError();
  if (error == RPC_S_INVALID_BINDING && WaitForTerminalServices()) return true;
  if (lastFailure_) *lastFailure_ = error;
  return false;
}

bool Win32Form::WaitForTerminalServices() {
  terminalServicesReady_ = OpenEventW(SYNCHRONIZE, FALSE, L"Global\\TermSrvReadyEvent");
  if (terminalServicesReady_ &&
      RegisterWaitForSingleObject(&terminalServicesWait_, terminalServicesReady_, &PostTerminalServicesReady,
                                  hwnd_, INFINITE, WT_EXECUTEONLYONCE)) {
    return true;
  }
  StopWaitingForTerminalServices();
  return false;
}

void Win32Form::StopWaitingForTerminalServices() {
  // INVALID_HANDLE_VALUE: back only once a callback under way has run.
  if (terminalServicesWait_) UnregisterWaitEx(terminalServicesWait_, INVALID_HANDLE_VALUE);
  if (terminalServicesReady_) CloseHandle(terminalServicesReady_);
  terminalServicesWait_ = nullptr;
  terminalServicesReady_ = nullptr;
}

void Win32Form::OnTerminalServicesReady() {
  if (!terminalServicesWait_) return;  // given up meanwhile
  StopWaitingForTerminalServices();
  watchingSessionLock_ = WTSRegisterSessionNotification(hwnd_, NOTIFY_FOR_THIS_SESSION) != FALSE;
  if (watchingSessionLock_) return;
  if (lastFailure_) *lastFailure_ = GetLastError();
  CallCopyOf(onSessionLockWatchLost_);
}

// The other session changes (a remote connection, a user switch) are not
// the lock's.
void Win32Form::OnSessionChange(WPARAM change) {
  if (!watchingSessionLock_ || (change != WTS_SESSION_LOCK && change != WTS_SESSION_UNLOCK)) return;
  CallCopyOf(onSessionLock_, change == WTS_SESSION_LOCK);
}

}  // namespace forms
