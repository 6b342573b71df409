// Waiting in tests, benchmarks and the demo driver: poll for a condition and
// give up after a generous timeout, never sleep a fixed time and hope.
#pragma once

#include <windows.h>

#include <functional>

namespace win_test {

// Long enough for a window or a line under a busy machine.
constexpr DWORD kWindowTimeoutMs = 15000;

double NowSeconds();

// Polls every few milliseconds until ready() or the timeout; says which.
bool WaitUntil(const std::function<bool()>& ready, DWORD timeoutMs);

// Dispatches every message queued for the calling thread. A test thread that
// owns a window, or hooks another program's events out of context, must keep
// taking them in while it waits: their senders wait for it.
void TakeInMessages();
// WaitUntil for such a thread: takes in its messages before each poll.
bool WaitUntilTakingInMessages(const std::function<bool()>& ready, DWORD timeoutMs);

}  // namespace win_test
