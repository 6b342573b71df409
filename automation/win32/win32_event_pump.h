// The user-interface thread's event loop over the Windows message queue.
#pragma once

#include <windows.h>

#include "event_pump.h"

namespace velmora32 {

class Win32EventPump : public EventPump {
 public:
  double MonotonicSeconds() override;
  // A WM_QUIT found here is posted again for the main loop, and ends the round.
  void DispatchPendingEvents() override;
  // Also returns when the wake event (if any) is signalled.
  void WaitForEvents(double maxSeconds) override;

  // An event, such as the courier's progress, that ends a wait like a message.
  void SetWakeEvent(HANDLE event) { wakeEvent_ = event; }
  // While held, keys and mouse messages stay in the queue, for a modal loop
  // of the system's that runs outside this wait: the rounds dispatch only
  // sent and posted messages, timers and paints, and the wait wakes only for
  // those.
  void HoldInput(bool hold) { holdInput_ = hold; }

 private:
  HANDLE wakeEvent_ = nullptr;
  bool holdInput_ = false;
};

}  // namespace velmora32
