// Pause: a wait that keeps the user interface live, on whatever clock the
// event pump keeps.
#include "velmora32.h"

#include <functional>

namespace velmora32 {

// Keeps the user interface live while it waits: every pending event runs, and
// between events the thread sleeps instead of spinning. The clock is monotonic,
// so a pause across midnight still ends on time.
void Pause(EventPump& events, double seconds, const std::function<bool()>& done) {
  const double start = events.MonotonicSeconds();
  for (;;) {
    if ((done && done()) || events.MonotonicSeconds() - start >= seconds) return;
    events.DispatchPendingEvents();
    if (done && done()) return;
    const double remaining = seconds - (events.MonotonicSeconds() - start);
    if (remaining <= 0) return;
    events.WaitForEvents(remaining);
  }
}

}  // namespace velmora32
