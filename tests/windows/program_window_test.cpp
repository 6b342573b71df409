// Tarnwick.exe's windows as a Windows user expects them to behave: Alt+F4
// and the end of the session, where the dialogs open, and which mouse
// buttons click.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop_input.h"
#include "own_window.h"
#include "program_test_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;

constexpr DWORD kExitTimeoutMs = 15000;
constexpr DWORD kSessionMessageTimeoutMs = 5000;

// Suites named for what they check, each on the ProgramTest fixture.
using ProgramEnd = ProgramTest;
using MainWindowClicks = ProgramTest;
using DialogPlace = ProgramTest;
using Hotkey = ProgramTest;

TEST_F(ProgramEnd, AltF4OnTheMainWindowIsTheExitCommand) {
  ClickOnMain(places::kTitleStrip);  // the window the user means takes the keys
  const auto takesKeys = [&] { return GetForegroundWindow() == main_ && !InMoveOrSizeLoop(main_); };
  ASSERT_TRUE(WaitUntil(takesKeys, kWindowTimeoutMs));
  PressKeyWith(VK_MENU, VK_F4);
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_TRUE(program_->WaitForExit(kExitTimeoutMs, &exitCode)) << "still running";
  EXPECT_EQ(exitCode, 0u);
  ExpectNewLines({BannerLine(), LogoutLine(kFirstHandle, kScreenName)});
}

// Logging off: the program lets the session end at once and ends with it.
TEST_F(ProgramEnd, TheSessionsEndEndsTheProgramWithoutALine) {
  DWORD_PTR mayEnd = FALSE;
  ASSERT_TRUE(SendMessageTimeoutW(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                  SMTO_ABORTIFHUNG, kSessionMessageTimeoutMs, &mayEnd));
  EXPECT_TRUE(mayEnd);
  SendMessageTimeoutW(main_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                      kSessionMessageTimeoutMs, nullptr);
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_TRUE(program_->WaitForExit(kExitTimeoutMs, &exitCode)) << "still running";
  EXPECT_EQ(exitCode, 0u);
  ExpectNewLines({});
}

TEST_F(MainWindowClicks, RightAndMiddleClicksOnStartAndStopPostNothing) {
  for (const Place& label : {places::kStart, places::kStop}) {
    for (const Button button : {Button::kRight, Button::kMiddle}) ClickOnMain(label, button);
  }
  ExpectNewLines({});
}

// --- Where the dialogs open -------------------------------------------------

RECT WindowRect(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// Drags the window by a press at that client point, and waits until the
// window has followed the pointer all the way and the drag has ended.
bool DragWindow(HWND window, POINT pressAtPx, POINT toScreenPx) {
  const RECT before = WindowRect(window);
  const POINT from = ScreenPoint(window, pressAtPx.x, pressAtPx.y);
  DragMouse(from, toScreenPx);
  return WaitUntil(
      [&] {
        const RECT now = WindowRect(window);
        return now.left == before.left + toScreenPx.x - from.x &&
               now.top == before.top + toScreenPx.y - from.y && !InMoveOrSizeLoop(window);
      },
      kWindowTimeoutMs);
}

// Clicks OK on a dialog until the main window is back. A click that comes
// while the dialog still takes in the end of its drag can be lost under a busy
// Wine; OK is clicked again only while the dialog is still up.
bool ClickOkUntilMainIsBack(HWND dialog, const Place& ok, HWND main) {
  constexpr int kClicks = 3;
  const auto mainIsBack = [&] { return IsWindowVisible(main) != FALSE; };
  for (int i = 0; i < kClicks && IsWindowVisible(dialog); ++i) {
    ClickPlace(dialog, ok);
    if (WaitUntil(mainIsBack, kWindowTimeoutMs / kClicks)) return true;
  }
  return WaitUntil(mainIsBack, kWindowTimeoutMs);
}

struct PlaceCase {
  const char* name;
  FileMenuEntry entry;
  ProgramForm dialog;
  bool mainNearTheCorner;
  friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramDialogPlaceTest : public ProgramTest,
                               public ::testing::WithParamInterface<PlaceCase> {};

// At the main window's top-left corner, moved only as far as the screen's
// edges ask. Near the corner the main window stands partly off screen, with
// its FILE still in reach.
TEST_P(ProgramDialogPlaceTest, OpensInTheMainWindowsPlaceFullyOnTheScreen) {
  const PlaceCase& c = GetParam();
  const RECT work = WorkAreaOf(main_);
  if (c.mainNearTheCorner) {
    const POINT nearTheCorner = {work.right - 1, work.bottom - 30};
    ASSERT_TRUE(DragWindow(main_, places::kTitleStrip.CentrePx(), nearTheCorner));
  }
  const RECT main = WindowRect(main_);
  ChooseWithKeys(c.entry);
  const HWND dialog = WaitForForm(c.dialog);
  ASSERT_NE(dialog, nullptr) << "no dialog";
  const RECT shown = WindowRect(dialog);
  const LONG width = shown.right - shown.left;
  const LONG height = shown.bottom - shown.top;
  EXPECT_EQ(shown.left, std::max(work.left, std::min(main.left, work.right - width)));
  EXPECT_EQ(shown.top, std::max(work.top, std::min(main.top, work.bottom - height)));
  if (c.mainNearTheCorner) {
    EXPECT_TRUE(main.right > work.right || main.bottom > work.bottom) << "the main window fits";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ProgramDialogPlaceTest,
    ::testing::Values(
        PlaceCase{"Handle", FileMenuEntry::kSetHandle, ProgramForm::kHandleDialog, false},
        PlaceCase{"Reason", FileMenuEntry::kSetReason, ProgramForm::kReasonDialog, false},
        PlaceCase{"HandleNearTheCorner", FileMenuEntry::kSetHandle, ProgramForm::kHandleDialog,
                  true},
        PlaceCase{"ReasonNearTheCorner", FileMenuEntry::kSetReason, ProgramForm::kReasonDialog,
                  true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Once shown, a dialog opens where the user left it, wherever the main
// window has gone since.
TEST_F(DialogPlace, ADialogOpensAgainWhereTheUserLeftIt) {
  constexpr POINT kDialogBackgroundPx = {4, 40};  // beside OK, below the text box
  ChooseWithKeys(FileMenuEntry::kSetHandle);
  const HWND dialog = WaitForForm(ProgramForm::kHandleDialog);
  ASSERT_NE(dialog, nullptr) << "no dialog";
  const RECT first = WindowRect(dialog);
  const POINT dropAt = {first.left + kDialogBackgroundPx.x + 90,
                        first.top + kDialogBackgroundPx.y + 60};
  ASSERT_TRUE(DragWindow(dialog, kDialogBackgroundPx, dropAt));
  const RECT left = WindowRect(dialog);
  ASSERT_TRUE(ClickOkUntilMainIsBack(dialog, places::kHandleOk, main_));
  const RECT main = WindowRect(main_);
  ASSERT_TRUE(DragWindow(main_, places::kTitleStrip.CentrePx(), {main.left + 20, main.top - 80}));

  ChooseWithKeys(FileMenuEntry::kSetHandle);
  ASSERT_NE(WaitForForm(ProgramForm::kHandleDialog), nullptr) << "no dialog the second time";
  const RECT again = WindowRect(dialog);
  EXPECT_EQ(again.left, left.left);
  EXPECT_EQ(again.top, left.top);
}

// The desktop a form is left on: the work area and the whole rectangle of
// the main window's monitor, and every monitor.
struct Desktop {
  RECT work;
  RECT monitor;
  std::vector<RECT> monitors;
};

BOOL CALLBACK AddMonitorRect(HMONITOR, HDC, LPRECT rect, LPARAM list) {
  reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
  return TRUE;
}

Desktop DesktopOf(HWND window) {
  Desktop desktop = {};
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  desktop.work = info.rcWork;
  desktop.monitor = info.rcMonitor;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitorRect,
                      reinterpret_cast<LPARAM>(&desktop.monitors));
  return desktop;
}

// A form left where the user cannot reach it (a monitor unplugged, the
// resolution lowered) comes back fully on the work area, moved as little as
// needed; one the user can still see and grab stays where it was left.
struct OffScreenCase {
  const char* name;
  // Where the hidden form is put, from the desktop and the form's size;
  // nothing where this desktop has no such place (no taskbar, one monitor).
  std::optional<POINT> (*leftAt)(const Desktop& desktop, SIZE size);
  // Where it must show again; nullptr: where it was left.
  POINT (*opensAt)(const RECT& work, SIZE size);
  friend void PrintTo(const OffScreenCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramDialogOffScreenTest : public ProgramTest,
                                   public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(ProgramDialogOffScreenTest, ComesBackOnlyWhenOutOfReach) {
  const OffScreenCase& c = GetParam();
  ChooseWithKeys(FileMenuEntry::kSetHandle);
  const HWND dialog = WaitForForm(ProgramForm::kHandleDialog);
  ASSERT_NE(dialog, nullptr) << "no dialog";
  ClickPlace(dialog, places::kHandleOk);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) && !IsWindowVisible(dialog); },
                        kWindowTimeoutMs));

  const Desktop desktop = DesktopOf(main_);
  const RECT shown = WindowRect(dialog);
  const SIZE size = {shown.right - shown.left, shown.bottom - shown.top};
  const std::optional<POINT> place = c.leftAt(desktop, size);
  if (!place) GTEST_SKIP() << "this desktop has no such place";
  const POINT leftAt = *place;
  SetWindowPos(dialog, nullptr, leftAt.x, leftAt.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitUntil([&] { return WindowRect(dialog).left == leftAt.x; }, kWindowTimeoutMs));

  ChooseWithKeys(FileMenuEntry::kSetHandle);
  ASSERT_NE(WaitForForm(ProgramForm::kHandleDialog), nullptr) << "no dialog the second time";
  const RECT again = WindowRect(dialog);
  const POINT opensAt = c.opensAt ? c.opensAt(desktop.work, size) : leftAt;
  EXPECT_EQ(again.left, opensAt.x);
  EXPECT_EQ(again.top, opensAt.y);
}

// Where a form is left, and where it must come back; the dialogs and the
// main window meet the same cases.
const OffScreenCase kOffScreenCases[] = {
    {"BeyondTheBottomRight",
     [](const Desktop& d, SIZE) -> std::optional<POINT> {
       return POINT{d.work.right + 400, d.work.bottom + 300};
     },
     [](const RECT& w, SIZE s) { return POINT{w.right - s.cx, w.bottom - s.cy}; }},
    {"BeyondTheTopLeft",
     [](const Desktop& d, SIZE s) -> std::optional<POINT> {
       return POINT{d.work.left - 3 * s.cx, d.work.top - 500};
     },
     [](const RECT& w, SIZE) { return POINT{w.left, w.top}; }},
    // Too little left on the screen to grab: only the side that is off moves.
    {"ASliverOverTheRightEdge",
     [](const Desktop& d, SIZE s) -> std::optional<POINT> {
       return POINT{d.monitor.right - s.cx / 8, d.work.top + 40};
     },
     [](const RECT& w, SIZE s) { return POINT{w.right - s.cx, w.top + 40}; }},
    // Within reach: none of these moves.
    {"HalfOverTheRightEdge",
     [](const Desktop& d, SIZE s) -> std::optional<POINT> {
       return POINT{d.monitor.right - s.cx / 2, d.work.top + 40};
     },
     nullptr},
    {"OverTheTaskbar",
     [](const Desktop& d, SIZE s) -> std::optional<POINT> {
       if (d.monitor.bottom - d.work.bottom < s.cy / 2) return std::nullopt;
       return POINT{d.work.left + 40, d.work.bottom - s.cy / 2};
     },
     nullptr},
    {"AcrossTwoMonitors",
     [](const Desktop& d, SIZE s) -> std::optional<POINT> {
       for (const RECT& other : d.monitors) {  // one beside the main window's, rows shared
         const LONG top = std::max(other.top, d.monitor.top) + 40;
         if (top + s.cy > std::min(other.bottom, d.monitor.bottom)) continue;
         if (other.left == d.monitor.right) return POINT{d.monitor.right - s.cx / 2, top};
         if (other.right == d.monitor.left) return POINT{d.monitor.left - s.cx / 2, top};
       }
       return std::nullopt;
     },
     nullptr},
};

std::string OffScreenCaseName(const ::testing::TestParamInfo<OffScreenCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, ProgramDialogOffScreenTest,
    ::testing::ValuesIn(kOffScreenCases), OffScreenCaseName);

// The main window has no taskbar button and no Alt+Tab entry: left where
// the user cannot reach it, it comes back fully on the work area, moved as
// little as needed, when it shows again after a dialog and when the display
// changes; left where the user can still reach it, it stays.
class ProgramMainWindowOffScreenTest : public ProgramTest,
                                       public ::testing::WithParamInterface<OffScreenCase> {
 protected:
  // Puts the main window there and waits until it is there.
  bool Put(POINT at) {
    SetWindowPos(main_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return IsAt(at);
  }
  bool IsAt(POINT at) {
    return WaitUntil([&] { return WindowRect(main_).left == at.x && WindowRect(main_).top == at.y; },
                     kWindowTimeoutMs);
  }
};

TEST_P(ProgramMainWindowOffScreenTest, ComesBackOnlyWhenOutOfReach) {
  const OffScreenCase& c = GetParam();
  const Desktop desktop = DesktopOf(main_);
  const RECT shown = WindowRect(main_);
  const SIZE size = {shown.right - shown.left, shown.bottom - shown.top};
  const std::optional<POINT> place = c.leftAt(desktop, size);
  if (!place) GTEST_SKIP() << "this desktop has no such place";
  const POINT leftAt = *place;
  const POINT opensAt = c.opensAt ? c.opensAt(desktop.work, size) : leftAt;

  // Hidden behind a dialog, then shown again by its OK.
  ChooseWithKeys(FileMenuEntry::kSetHandle);
  const HWND dialog = WaitForForm(ProgramForm::kHandleDialog);
  ASSERT_NE(dialog, nullptr) << "no dialog";
  // The dialog shows first, the main window hides after it.
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main_); }, kWindowTimeoutMs))
      << "the main window stayed beside the dialog";
  ASSERT_TRUE(Put(leftAt));
  ClickPlace(dialog, places::kHandleOk);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_); }, kWindowTimeoutMs));
  EXPECT_TRUE(IsAt(opensAt)) << "shown again at " << WindowRect(main_).left << ","
                             << WindowRect(main_).top << ", not " << opensAt.x << "," << opensAt.y;

  // Shown, when the display changes.
  ASSERT_TRUE(Put(leftAt));
  DWORD_PTR answer = 0;
  ASSERT_NE(SendMessageTimeoutW(main_, WM_DISPLAYCHANGE, 32,
                                MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
                                SMTO_BLOCK, kWindowTimeoutMs, &answer),
            0);
  EXPECT_TRUE(IsAt(opensAt)) << "after the display change at " << WindowRect(main_).left << ","
                             << WindowRect(main_).top << ", not " << opensAt.x << "," << opensAt.y;
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ProgramMainWindowOffScreenTest,
    ::testing::ValuesIn(kOffScreenCases), OffScreenCaseName);

// Another program that holds the hotkey keeps it: the hotkey reaches that
// program, and ours runs without it. Ours asks again now and then (a look a
// minute, so that it sleeps meanwhile; the test build's minute is a second)
// and takes it once the other lets go.
TEST_F(Hotkey, AHotkeyAnotherProgramHoldsIsTakenOnceItLetsGo) {
  constexpr DWORD kTakeOverMs = 100000;  // only a hang's bound
  constexpr int kTestHotkeyId = 7;
  // The copy of SetUp holds the hotkey: this test takes it once that copy
  // has ended, then starts another.
  program_.reset();
  ASSERT_TRUE(WaitUntil(
      [] { return RegisterHotKey(nullptr, kTestHotkeyId, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F9); },
      kWindowTimeoutMs))
      << "the hotkey stayed held after the first copy ended";
  program_ = std::make_unique<ProgramProcess>(L"TarnwickShortMinute.exe");
  main_ = program_->WaitForMainWindow();
  ASSERT_NE(main_, nullptr) << "the second copy did not show";
  ASSERT_TRUE(client_->WaitForTranscript(4, kLineTimeoutMs)) << "the second copy's login";

  OwnWindow other;
  const auto toTheOther = [&] {
    TakeInMessages();
    SetForegroundWindow(other.Frame());
    return WaitUntilTakingInMessages([&] { return GetForegroundWindow() == other.Frame(); }, 1000);
  };
  ASSERT_TRUE(WaitUntil(toTheOther, kWindowTimeoutMs));
  PressProgramHotkey();
  MSG hotkey = {};
  EXPECT_TRUE(WaitUntil(
      [&] { return PeekMessageW(&hotkey, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE) != FALSE; },
      kWindowTimeoutMs))
      << "the hotkey did not reach the program that holds it";
  EXPECT_EQ(hotkey.wParam, static_cast<WPARAM>(kTestHotkeyId));

  ASSERT_TRUE(UnregisterHotKey(nullptr, kTestHotkeyId));
  bool reached = false;
  for (const DWORD start = GetTickCount(); !reached && GetTickCount() - start < kTakeOverMs;) {
    toTheOther();
    PressProgramHotkey();
    reached = WaitUntilTakingInMessages([&] { return GetForegroundWindow() == main_; }, 1000);
  }
  EXPECT_TRUE(reached) << "the program never took the hotkey after the other program let go";
}

}  // namespace
}  // namespace program_test
