// FormTimers: a form's named timers, as its design lists them, over the
// window's WM_TIMER. Each keeps its interval and whether it is enabled,
// whether or not Windows runs it now (an interval of 0 never ticks).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "forms_engine.h"

namespace forms {

class FormTimers {
 public:
  // All disabled until the window is there; StartDesigned then starts those
  // the design has enabled.
  explicit FormTimers(const std::vector<TimerDesign>& timers);
  FormTimers(const FormTimers&) = delete;
  FormTimers& operator=(const FormTimers&) = delete;

  // The form's window; nullptr once it is gone.
  void SetWindow(HWND window);
  void StartDesigned();
  // Disables every timer of every form of the calling thread.
  static void StopAllOfThread();

  bool Enabled(int timer) const;
  void SetEnabled(int timer, bool enabled);
  void SetInterval(int timer, int intervalMs);
  // The window's WM_TIMER: runs the tick of an enabled timer of ours.
  void OnTimer(UINT_PTR timerId);

 private:
  struct Timer {
    UINT intervalMs = 0;
    bool enabled = false;
    bool enabledAtStart = false;
    std::function<void()> onTick;
  };
  static BOOL CALLBACK StopAllOfWindow(HWND window, LPARAM);
  bool Valid(int timer) const;

  HWND window_ = nullptr;
  std::vector<Timer> timers_;
};

}  // namespace forms
