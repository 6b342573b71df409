// The session lock's watch over WTSRegisterSessionNotification, and its
// wait for Windows' terminal services (session_lock_watch.h).
#include "session_lock_watch.h"

#include <wtsapi32.h>

#include "form_requests.h"
#include "handler_copy.h"

namespace forms {
namespace {

// On a thread of the pool: the form hears of it on its own thread.
void CALLBACK PostTerminalServicesReady(void* window, BOOLEAN) {
  PostMessageW(static_cast<HWND>(window), kTerminalServicesReadyMessage, 0, 0);
}

}  // namespace

// Windows may refuse. Early after logon, until its terminal services are
// ready, it answers RPC_S_INVALID_BINDING and sets the event
// Global\TermSrvReadyEvent once they are: the watch then waits for that
// event on the thread pool, without polling, and registers when it comes.
// Any other refusal is the caller's to tell.
bool SessionLockWatch::Watch(bool watch) {
  if (!window_) return !watch;
  if (!watch) {
    StopWaitingForTerminalServices();
    if (watching_) WTSUnRegisterSessionNotification(window_);
    watching_ = false;
    return true;
  }
  if (watching_ || terminalServicesWait_) return true;
  watching_ = WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION) != FALSE;
  if (watching_) return true;
  const DWORD error = GetLastError();
  if (error == RPC_S_INVALID_BINDING && WaitForTerminalServices()) return true;
  if (lastFailure_) *lastFailure_ = error;
  return false;
}

bool SessionLockWatch::WaitForTerminalServices() {
  terminalServicesReady_ = OpenEventW(SYNCHRONIZE, FALSE, L"Global\\TermSrvReadyEvent");
  if (terminalServicesReady_ &&
      RegisterWaitForSingleObject(&terminalServicesWait_, terminalServicesReady_,
                                  &PostTerminalServicesReady, window_, INFINITE,
                                  WT_EXECUTEONLYONCE)) {
    return true;
  }
  StopWaitingForTerminalServices();
  return false;
}

void SessionLockWatch::StopWaitingForTerminalServices() {
  // INVALID_HANDLE_VALUE: back only once a callback under way has run.
  if (terminalServicesWait_) UnregisterWaitEx(terminalServicesWait_, INVALID_HANDLE_VALUE);
  if (terminalServicesReady_) CloseHandle(terminalServicesReady_);
  terminalServicesWait_ = nullptr;
  terminalServicesReady_ = nullptr;
}

void SessionLockWatch::OnTerminalServicesReady() {
  if (!terminalServicesWait_) return;  // given up meanwhile
  StopWaitingForTerminalServices();
  watching_ = WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION) != FALSE;
  if (watching_) return;
  if (lastFailure_) *lastFailure_ = GetLastError();
  CallCopyOf(onWatchLost_);
}

// The other session changes (a remote connection, a user switch) are not
// the lock's.
void SessionLockWatch::OnSessionChange(WPARAM change) {
  if (!watching_ || (change != WTS_SESSION_LOCK && change != WTS_SESSION_UNLOCK)) return;
  CallCopyOf(onLock_, change == WTS_SESSION_LOCK);
}

}  // namespace forms
