// The user-interface thread's event loop over the Windows message queue.
#pragma once

#include <windows.h>

#include "event_pump.h"

namespace velmora32 {

class Win32EventPump : public EventPump {
 public:
  Win32EventPump();

  double MonotonicSeconds() override;
  // A WM_QUIT found here is posted again for the main loop, and ends the round.
  void DispatchPendingEvents() override;
  void WaitForEvents(double maxSeconds) override;

 private:
  double ticksPerSecond_;
};

}  // namespace velmora32
