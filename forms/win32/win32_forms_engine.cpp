// Win32FormsEngine (win32_forms_engine.h): the forms it makes, their
// handlers guarded while the engine stops, and the run of the thread's
// messages.
#include "win32_forms_engine.h"

#include <utility>

#include "idle_time.h"
#include "form_timers.h"
#include "handler_copy.h"
#include "innermost_loop.h"
#include "system_error_text.h"
#include "win32_form.h"

namespace forms {
namespace {

// The handler, run only while the engine runs handlers; none stays none.
template <typename... Args>
std::function<void(Args...)> Guarded(const bool& stopped, std::function<void(Args...)> handler) {
  if (!handler) return handler;
  return [&stopped, handler = std::move(handler)](Args... args) {
    if (!stopped) handler(args...);
  };
}

// Windows and Wine before 10 count only real input. Wine 10 makes up a mouse
// move as our line changes the client's windows, and counts it.
bool OwnLinesShowAsInputHere() {
  using WineVersion = const char*(__cdecl*)();
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Through void (*)(), which stands for any function pointer: no
  // -Wcast-function-type, and no cast through void* for clang-tidy.
  const auto version = ntdll ? reinterpret_cast<WineVersion>(reinterpret_cast<void (*)()>(
                                   GetProcAddress(ntdll, "wine_get_version")))
                             : nullptr;
  if (!version) return false;
  int major = 0;
  for (const char* digit = version(); *digit >= '0' && *digit <= '9'; ++digit) {
    major = major * 10 + (*digit - '0');
  }
  return major >= 10;
}

}  // namespace

Win32FormsEngine::Win32FormsEngine(HINSTANCE instance)
    : instance_(instance),
      formClassRegistered_(Win32Form::RegisterWindowClass(instance)),
      ownLinesShowAsInput_(OwnLinesShowAsInputHere()) {
  if (!formClassRegistered_) lastFailure_ = GetLastError();
  // A line the courier finishes ends the user interface's wait for it.
  pump_.SetWakeEvent(courier_.ProgressEvent());
}

// Every handler of the form goes through the engine's stop.
std::unique_ptr<FormWindow> Win32FormsEngine::CreateForm(const FormDesign& design) {
  FormDesign guarded = design;
  guarded.onMouseDown = Guarded(handlersStopped_, design.onMouseDown);
  guarded.onClose = Guarded(handlersStopped_, design.onClose);
  guarded.onSessionLock = Guarded(handlersStopped_, design.onSessionLock);
  guarded.onResume = Guarded(handlersStopped_, design.onResume);
  guarded.onSessionLockWatchLost = Guarded(handlersStopped_, design.onSessionLockWatchLost);
  for (LabelDesign& label : guarded.labels) {
    label.onClick = Guarded(handlersStopped_, label.onClick);
    label.onMouseDown = Guarded(handlersStopped_, label.onMouseDown);
  }
  for (TimerDesign& timer : guarded.timers) timer.onTick = Guarded(handlersStopped_, timer.onTick);
  return Win32Form::Create(
      instance_, guarded,
      [this] {
        if (!handlersStopped_) CallCopyOf(onSessionEnd_);
      },
      menuAnchor_, &lastFailure_);
}

std::wstring Win32FormsEngine::LastFailureReason() { return SystemErrorText(lastFailure_); }

void Win32FormsEngine::EndProcess(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

void Win32FormsEngine::StopHandlers() {
  handlersStopped_ = true;
  FormTimers::StopAllOfThread();
}

void Win32FormsEngine::SetSessionEndHandler(std::function<void()> onSessionEnd) {
  onSessionEnd_ = std::move(onSessionEnd);
}

velmora32::WindowSystem& Win32FormsEngine::Windows() { return windows_; }

velmora32::ChatCourier& Win32FormsEngine::Courier() { return courier_; }

// Both counts are GetTickCount's milliseconds; the input's may be a step
// ahead of the one read here (idle_time.h).
std::uint32_t Win32FormsEngine::MsSinceLastInput() {
  LASTINPUTINFO last = {};
  last.cbSize = sizeof(last);
  if (!GetLastInputInfo(&last)) return 0;
  return IdleMs(GetTickCount(), last.dwTime);
}

// The tick count runs on through a sleep, the unbiased interrupt time does
// not: their difference is the time asleep, to the tick count's 16 ms.
std::uint64_t Win32FormsEngine::MsAsleep() {
  ULONGLONG awake100ns = 0;
  if (!QueryUnbiasedInterruptTime(&awake100ns)) return 0;
  const ULONGLONG sinceStartMs = GetTickCount64();
  const ULONGLONG awakeMs = awake100ns / 10000;
  return sinceStartMs > awakeMs ? sinceStartMs - awakeMs : 0;
}

PointerPlace Win32FormsEngine::Pointer() {
  POINT at = {};
  if (!GetCursorPos(&at)) return {};
  return {at.x, at.y};
}

double Win32FormsEngine::MonotonicSeconds() { return pump_.MonotonicSeconds(); }

// A wait nested in a popup menu's or a message box's loop leaves the input
// to that loop.
void Win32FormsEngine::DispatchPendingEvents() {
  pump_.HoldInput(InnermostLoop::SystemsRuns());
  pump_.DispatchPendingEvents();
}

void Win32FormsEngine::WaitForEvents(double maxSeconds) {
  pump_.HoldInput(InnermostLoop::SystemsRuns());
  pump_.WaitForEvents(maxSeconds);
}

int Win32FormsEngine::Run() {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : -1;
}

}  // namespace forms
