#include "wait.h"

namespace win_test {
namespace {
constexpr DWORD kPollMs = 10;
}  // namespace

double NowSeconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool WaitUntil(const std::function<bool()>& ready, DWORD timeoutMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (ready()) return true;
    if (GetTickCount64() - start > timeoutMs) return false;
    Sleep(kPollMs);
  }
}

void TakeInMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool WaitUntilTakingInMessages(const std::function<bool()>& ready, DWORD timeoutMs) {
  return WaitUntil(
      [&] {
        TakeInMessages();
        return ready();
      },
      timeoutMs);
}

}  // namespace win_test
