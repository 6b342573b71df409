// SessionLockWatch: a form's watch on the session's lock. Windows tells a
// window that has registered for it when the user's session locks (Win+L,
// the lock after the screen saver) and unlocks. Registered only while
// someone asks.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace forms {

class SessionLockWatch {
 public:
  // onLock hears true at a lock and false at an unlock; onWatchLost hears
  // that a watch that waited for Windows could not start after all. The
  // error of a refusal goes to *lastFailure (the engine's), when there is
  // one.
  SessionLockWatch(std::function<void(bool)> onLock, std::function<void()> onWatchLost,
                   DWORD* lastFailure)
      : onLock_(std::move(onLock)),
        onWatchLost_(std::move(onWatchLost)),
        lastFailure_(lastFailure) {}
  ~SessionLockWatch() { StopWaitingForTerminalServices(); }
  SessionLockWatch(const SessionLockWatch&) = delete;
  SessionLockWatch& operator=(const SessionLockWatch&) = delete;

  // The form's window; nullptr once it is gone.
  void SetWindow(HWND window) { window_ = window; }
  // False if Windows refused: the error is then in *lastFailure.
  bool Watch(bool watch);

  // The window's WM_WTSSESSION_CHANGE and kTerminalServicesReadyMessage.
  void OnSessionChange(WPARAM change);
  void OnTerminalServicesReady();

 private:
  bool WaitForTerminalServices();
  void StopWaitingForTerminalServices();

  HWND window_ = nullptr;
  std::function<void(bool)> onLock_;
  std::function<void()> onWatchLost_;
  DWORD* lastFailure_;
  bool watching_ = false;
  // While Windows' terminal services are not ready: their ready event and
  // the thread pool's wait on it.
  HANDLE terminalServicesReady_ = nullptr;
  HANDLE terminalServicesWait_ = nullptr;
};

}  // namespace forms
