// The courier over a Win32 thread: one long-lived thread that owns every
// message to the chat client. Its messages are plain blocking SendMessage
// calls; a slow or hung client holds up this thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "chat_courier.h"

namespace velmora32 {

class Win32ChatCourier : public ChatCourier {
 public:
  Win32ChatCourier();
  // Stops the courier once its line in hand has ended its own way (its Enter
  // attempts stop, the half-typed text goes back), waiting at most a few
  // seconds; a thread stuck on a hung client is left to the process's end.
  ~Win32ChatCourier() override;
  Win32ChatCourier(const Win32ChatCourier&) = delete;
  Win32ChatCourier& operator=(const Win32ChatCourier&) = delete;

  Ticket Post(const std::wstring& line, MinuteTick tick = kNoMinuteTick) override;
  bool Finished(Ticket ticket) override;
  bool Idle() override;
  void GiveUp() override;

  // Signalled (auto-reset) each time a line is finished: the user-interface
  // thread's wait wakes on it.
  HANDLE ProgressEvent() const;

 private:
  struct Shared;
  static DWORD WINAPI ThreadMain(void* parameter);
  std::shared_ptr<Shared> shared_;
};

}  // namespace velmora32
