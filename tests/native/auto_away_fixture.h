// Auto-away on the virtual clock: the user's input is the simulated system's
// last-input time, which a click, a menu choice or engine.UserInput() moves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace program_test {

using namespace announcement_lines;
using forms::Form1;

constexpr double kChosen = 10;  // the menu choice, the user's last input
constexpr double kMinute = 60;
// A period auto-away started sees the user back within a look a second,
// however its own lines fell.
constexpr double kLookSeconds = 1.0;

inline const wchar_t kOff[] = L"&off";
inline const wchar_t kFive[] = L"after &5 minutes idle";
inline const wchar_t kTen[] = L"after 1&0 minutes idle";
inline const wchar_t kOnLock[] = L"&when the screen locks";

inline std::vector<Said> Started(double at, const std::wstring& reason = L"away") {
  return {{at, IdleOnLine(L"enter handle")}, {at + 0.6, ReasonLine(reason)}};
}

inline std::vector<Said> Stopped(double at, const std::wstring& total) {
  return {{at, IdleOffLine(L"enter handle")}, {at + 0.6, TotalTimeLine(total)}};
}

inline std::vector<Said> Tick(double at, const std::wstring& minutes) {
  return {{at, TickLine(L"enter handle", minutes)}, {at + 0.6, ReasonLine(L"away")}};
}

inline std::vector<Said> operator+(std::vector<Said> a, const std::vector<Said>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class AutoAwayFixture : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    StartProgram();
    client.ClearTranscript();
  }
  void InputAt(double seconds) {
    At(seconds, [this] { engine.UserInput(); });
  }
  void LockAt(double seconds, bool locked) {
    At(seconds, [this, locked] { form1().LockSession(locked); });
  }
  std::wstring Counter() { return form1().LabelCaption(Form1::kCounterLabel); }
  bool Running() { return form1().TimerEnabled(Form1::kMinuteTimer); }
  bool WakeTimerRuns() { return form1().TimerEnabled(Form1::kWakeTimer); }
};

}  // namespace program_test
