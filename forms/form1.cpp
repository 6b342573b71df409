#include "form1.h"

#include "announcement_lines.h"
#include "form_layouts.h"
#include "form_marks.h"
#include "resource_ids.h"
#include "velmora32.h"

namespace forms {

using namespace announcement_lines;

namespace {
constexpr int kMinuteMs = 60000;
constexpr unsigned kNavy = 0x000080;

// The counter's digits. std::to_wstring would do, but it formats through
// the C library's wide printf, which links some 30 KB into the exe for this.
std::wstring DecimalText(unsigned long long number) {
  wchar_t digits[20];
  wchar_t* first = digits + 20;
  do {
    *--first = static_cast<wchar_t>(L'0' + number % 10);
    number /= 10;
  } while (number != 0);
  return std::wstring(first, digits + 20);
}
}  // namespace

FormDesign Form1::Design() {
  namespace place = layout::main_window;
  FormDesign d;
  d.title = marks::kMainWindowTitle;
  d.clientWidthTwips = place::kWidth;
  d.clientHeightTwips = place::kHeight;
  d.position = FirstPosition::kCenterScreen;
  d.backColorRgb = kNavy;
  d.pictureId = IDR_MAIN_PICTURE;
  d.iconId = IDI_PROGRAM;
  d.pointer = MousePointer::kUpArrow;
  d.onMouseDown = [this] { Drag(); };
  d.onClose = [this] { Form_QueryUnload(); };
  d.labels = {
      {L"Tarnwick idle by-Vondrel", place::kTitleStrip, nullptr, [this] { Drag(); }},
      {L"FILE", place::kFile, [this] { Label1_Click(); }, nullptr, true},
      {L"START", place::kStart, [this] { Label2_Click(); }, nullptr},
      {DecimalText(minutes_), place::kCounter, nullptr, [this] { Drag(); }},
      {L"STOP", place::kStop, [this] { Label4_Click(); }, nullptr},
  };
  d.timers = {{kMinuteMs, false, [this] { Timer1_Timer(); }},
              {kMinuteMs, false, [this] { Timer2_Timer(); }}};
  d.onSessionLock = [this](bool locked) { Form_SessionLock(locked); };
  d.onResume = [this] { Form_Resume(); };
  d.onSessionLockWatchLost = [this] { Form_SessionLockWatchLost(); };
  d.accessibleName = L"Tarnwick idle";
  d.hotkeyLabel = kLabel2;  // START
  // A look a minute while another program holds it: the test build's minute
  // is a second.
  d.foreignHotkeyRetryMs = autoAwayMinuteMs_;
  return d;
}

// Announces the program and the user's login before the window first shows.
void Form1::Form_Load() {
  velmora32::KeepOnTop(windows(), hWnd());
  lines_.Send(BannerLine());
  velmora32::Pause(engine_, kLinePauseSeconds);
  const std::wstring handle = forms_.Handle();
  lines_.Send(LoginLine(handle, velmora32::ReadScreenName(windows())));
}

// Closing the main window (Alt+F4) is the file menu's exit.
void Form1::Form_QueryUnload() { forms_.Exit(); }

// FILE opens the file menu, which the hidden menu form owns. Once the
// logout line is out, the program is ending: the menu (an about box held open
// included) would only keep it from its end.
void Form1::Label1_Click() {
  if (lines_.LoggedOut()) return;
  forms_.PopupFileMenu();
}

// START and STOP wait while another of the period's announcements is going
// out, and are taken after it.
void Form1::Label2_Click() { autoAway_.StartClicked(); }

void Form1::Label4_Click() { autoAway_.StopClicked(); }

// START: the timer runs on if it already did, and the counter is kept.
// A tick that falls due while its lines go out (a sleep, a modal loop held
// for a minute) follows them, so the room hears the start whole.
void Form1::StartIdlePeriod() {
  if (lines_.LoggedOut()) return;
  Window().SetTimerEnabled(kMinuteTimer, true);
  linesGoing_ = true;
  lines_.Send(IdleOnLine(forms_.Handle()));
  velmora32::Pause(engine_, kLinePauseSeconds);
  lines_.Send(ReasonLine(forms_.Reason()));
  linesGoing_ = false;
  RunWaitingTick();
}

void Form1::RunWaitingTick() {
  if (!tickWaiting_) return;
  tickWaiting_ = false;
  if (IdlePeriodRunning()) Timer1_Timer();
}

// STOP: the total goes out with the count reached, then the counter resets.
void Form1::StopIdlePeriod() {
  if (lines_.LoggedOut()) return;
  Window().SetTimerEnabled(kMinuteTimer, false);
  lines_.Send(IdleOffLine(forms_.Handle()));
  velmora32::Pause(engine_, kLinePauseSeconds);
  lines_.Send(TotalTimeLine(DecimalText(minutes_)));
  ShowMinutes(0);
}

// Auto-away's start: the counter first shows the minutes already away.
void Form1::StartIdlePeriodAt(unsigned long long minutesAway) {
  if (lines_.LoggedOut()) return;
  ShowMinutes(minutesAway);
  StartIdlePeriod();
}

void Form1::ShowMinutes(unsigned long long minutes) {
  minutes_ = minutes;
  Window().SetLabelCaption(kCounterLabel, DecimalText(minutes_));
}

bool Form1::WatchSessionLock(bool watch) {
  if (Window().WatchSessionLock(watch)) return true;
  TellLockWatchRefused(engine_);
  return false;
}

// Once the logout line is out nothing more is posted, so nothing need wake.
void Form1::SetWakeTimer(int ms) {
  if (ms <= 0 || lines_.LoggedOut()) {
    Window().SetTimerEnabled(kWakeTimer, false);
    return;
  }
  Window().SetTimerInterval(kWakeTimer, ms);
  Window().SetTimerEnabled(kWakeTimer, true);
}

// A tick's lines carry its number: if the client is stuck, the next tick's
// lines take the place of this one's instead of queueing behind them. A STOP
// clicked in the tick's dispatch or pause waits for the tick, so the total
// counts its minute and no minute follows the end.
void Form1::Timer1_Timer() {
  if (lines_.LoggedOut()) return;
  if (linesGoing_) {  // one at a time, each whole
    tickWaiting_ = true;
    return;
  }
  linesGoing_ = true;
  const velmora32::MinuteTick tick = ++ticks_;
  autoAway_.TickBegan();
  engine_.DispatchPendingEvents();
  ShowMinutes(minutes_ + 1);
  lines_.Send(TickLine(forms_.Handle(), DecimalText(minutes_)), tick);
  velmora32::Pause(engine_, kLinePauseSeconds);
  lines_.Send(ReasonLine(forms_.Reason()), tick);
  linesGoing_ = false;
  RunWaitingTick();  // before a STOP that waited for this tick
  autoAway_.TickEnded();
}

}  // namespace forms
