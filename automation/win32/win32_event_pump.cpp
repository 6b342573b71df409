#include "win32_event_pump.h"

#include "win32_clock.h"

namespace velmora32 {

double Win32EventPump::MonotonicSeconds() { return MonotonicSecondsNow(); }

namespace {

constexpr UINT kAllButInput = QS_ALLINPUT & ~QS_INPUT;

}  // namespace

void Win32EventPump::DispatchPendingEvents() {
  const UINT remove = holdInput_ ? PM_REMOVE | (kAllButInput << 16) : PM_REMOVE;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, remove)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32EventPump::WaitForEvents(double maxSeconds) {
  const DWORD count = wakeEvent_ ? 1 : 0;
  MsgWaitForMultipleObjectsEx(count, count ? &wakeEvent_ : nullptr, WaitMilliseconds(maxSeconds),
                              holdInput_ ? kAllButInput : QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

}  // namespace velmora32
