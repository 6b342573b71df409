#include "chat_courier.h"

#include <functional>
#include <string>

#include "velmora32.h"

namespace velmora32 {

void PostChatLine(ChatCourier& courier, EventPump& events, const std::wstring& line,
                  MinuteTick tick, double maxWaitSeconds) {
  if (line.empty()) return;
  WaitForLine(courier, events, courier.Post(line, tick), maxWaitSeconds);
}

bool WaitForLine(ChatCourier& courier, EventPump& events, Ticket ticket, double maxWaitSeconds) {
  Pause(events, maxWaitSeconds, [&] { return courier.Finished(ticket); });
  return courier.Finished(ticket);
}

bool SendChatLineInTurn(WindowSystem& windows, EventPump& events, LineLock& lock,
                        const std::wstring& line, const std::function<bool()>& keepWaiting) {
  while (!lock.Acquire(kLineLockWaitSeconds)) {
    if (!keepWaiting()) return false;
  }
  SendChatLine(windows, events, line, keepWaiting);
  lock.Release();
  return true;
}

void WaitForCourier(ChatCourier& courier, EventPump& events, double maxSeconds) {
  Pause(events, maxSeconds, [&] { return courier.Idle(); });
}

}  // namespace velmora32
