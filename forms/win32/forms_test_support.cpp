/*
 * Test helpers that drive the forms engine's event loop until a condition holds or time runs out,
 * capture a window's client area from its own DC, and find a visible window of this process by
 * exact class and title.
 */
#include "forms_test_support.h"

namespace forms_test {
namespace {

// The longest single wait between checks of done() and of the timeout.
constexpr double kLongestWaitSeconds = 0.05;

struct FindArgs {
  const wchar_t* className;
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
  auto* args = reinterpret_cast<FindArgs*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[64] = {};
  wchar_t title[256] = {};
  GetClassNameW(window, className, ARRAYSIZE(className));
  GetWindowTextW(window, title, ARRAYSIZE(title));
  // Class names past 63 characters and titles past 255 are cut before comparing, so they cannot
  // match.
  if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
      lstrcmpW(className, args->className) == 0 && lstrcmpW(title, args->title) == 0) {
    args->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool PumpUntil(forms::FormsEngine& engine, const std::function<bool()>& done,
               double timeoutSeconds) {
  const double start = engine.MonotonicSeconds();
  for (;;) {
    engine.DispatchPendingEvents();
    if (done()) return true;
    // done() is checked before the timeout, so a timeout of zero still dispatches once.
    if (engine.MonotonicSeconds() - start > timeoutSeconds) return false;
    engine.WaitForEvents(kLongestWaitSeconds);
  }
}

void PumpFor(forms::FormsEngine& engine, double seconds) {
  PumpUntil(engine, [] { return false; }, seconds);
}

Screenshot TakeSnapshot(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  HDC windowDc = GetDC(window);
  const Screenshot shot = wintest::Capture(windowDc, {0, 0}, {client.right, client.bottom});
  ReleaseDC(window, windowDc);
  return shot;
}

HWND FindOwnWindow(const wchar_t* className, const wchar_t* title) {
  FindArgs args = {className, title, nullptr};
  EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&args));
  return args.found;
}

}  // namespace forms_test
