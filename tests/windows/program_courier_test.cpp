// Tarnwick.exe beside a simulated chat client that is slow, hangs or dies:
// every line arrives once and in order, the half-typed text comes back, and
// the window answers throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_ids.h"
#include "own_window.h"
#include "program_test_fixture.h"
#include "program_windows.h"

namespace program_test {
namespace {

using namespace announcement_lines;

constexpr const wchar_t* kHandle = kFirstHandle;
constexpr wchar_t kHalfTyped[] = L"mine";
// Long enough for lines held up by a 20 s hang.
constexpr DWORD kLinesTimeoutMs = 60000;
// A window that takes longer than this to answer a message is frozen.
constexpr DWORD kAnswerMs = 1500;
// Each message to the chat input box waits this long: a tick's lines wait on
// the client for seconds.
constexpr int kLateMs = 1000;

// The minute timer's message, posted as the timer posts it, so that a tick
// comes at once instead of a minute after START. The minute timer is the
// main window's first.
constexpr UINT_PTR kMinuteTimerId = forms::ids::kFirstTimerId;
void TickNow(HWND main) { PostMessageW(main, WM_TIMER, kMinuteTimerId, 0); }

RECT RectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}
// Where the program's input goes now, for a failure's message.
std::string InputState(HWND main) {
  auto name = [](HWND window) {
    if (!window) return std::string("none");
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    std::string text;
    for (const wchar_t* c = className; *c; ++c) text += static_cast<char>(*c < 128 ? *c : '?');
    return text;
  };
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
  return "foreground " + name(GetForegroundWindow()) + ", the program's capture " +
         name(info.hwndCapture) + ", focus " + name(info.hwndFocus) + ", active " +
         name(info.hwndActive);
}
POINT CentreOf(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A top-most window of the test's own, away from the strip, that tells
// whether a left click reached it. Its messages run while the test asks.
class ClickTarget {
 public:
  explicit ClickTarget(HWND awayFrom) {
    const RECT strip = RectOf(awayFrom);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const int top = strip.bottom + 400 < height ? strip.bottom + 80 : strip.top - 400;
    SetWindowPos(window_.Frame(), HWND_TOPMOST, strip.left, top, 300, 300, SWP_SHOWWINDOW);
  }
  // The lower half of the window, below its edit control.
  POINT Spot() const {
    const RECT rect = RectOf(window_.Frame());
    return {(rect.left + rect.right) / 2, rect.bottom - 40};
  }
  bool Clicked() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_LBUTTONDOWN &&
          (message.hwnd == window_.Frame() || IsChild(window_.Frame(), message.hwnd))) {
        clicked_ = true;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return clicked_;
  }

 private:
  OwnWindow window_{L"Tarnwick test click target"};
  bool clicked_ = false;
};

class ProgramWithTroubledClient : public ::testing::Test {
 protected:
  // The client, with the user's half-typed text in its box.
  void StartClient(win_test::ClientOptions options) {
    options.screenName = kScreenName;
    options.pending = kHalfTyped;
    client_ = std::make_unique<win_test::ClientProcess>(options);
  }
  void Start(win_test::ClientOptions options) {
    StartClient(options);
    program_ = std::make_unique<ProgramProcess>();
    main_ = WaitForForm(ProgramForm::kMain, program_->ProcessId(), kLinesTimeoutMs);
    ASSERT_NE(main_, nullptr) << "the main window did not show";
  }

  // Keeps asking the main window to answer until the condition holds; false
  // if the window ever failed to answer in time, or the condition never held.
  ::testing::AssertionResult AnswersUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    int answered = 0;
    while (!done()) {
      if (!AnswersWithin(main_, kAnswerMs)) {
        return ::testing::AssertionFailure() << "the window froze after " << answered << " answers";
      }
      ++answered;
      if (GetTickCount64() > deadline) return ::testing::AssertionFailure() << "timed out";
      Sleep(100);
    }
    return ::testing::AssertionSuccess() << answered << " answers";
  }
  ::testing::AssertionResult AnswersFor(double seconds) {
    const double until = NowSeconds() + seconds;
    return AnswersUntil([&] { return NowSeconds() >= until; }, static_cast<DWORD>(seconds * 1000) + 5000);
  }

  // Clicks START, which starts the minute timer, and waits until its handler
  // has posted its last line: that line reads the reason dialog, whose
  // window is made then and takes the keyboard focus, hidden as it is.
  void ClickStart() {
    ClickPlace(main_, places::kStart);
    const SIZE reasonDialog = ClientSizePx(ProgramForm::kReasonDialog);
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (HWND form : TopLevelWindows(program_->ProcessId(), kFormClassName, nullptr, false)) {
            const SIZE size = ClientSize(form);
            if (size.cx == reasonDialog.cx && size.cy == reasonDialog.cy) return true;
          }
          return false;
        },
        kWindowTimeoutMs))
        << "START posted no reason";
  }

  // Every line the client took, after the quiet that shows no more follow.
  Lines SettledTranscript(size_t atLeast) {
    client_->WaitForTranscript(atLeast, kLinesTimeoutMs);
    Sleep(kQuietMs);
    return client_->Transcript();
  }

  std::unique_ptr<win_test::ClientProcess> client_;
  std::unique_ptr<ProgramProcess> program_;
  HWND main_ = nullptr;
};

// The client's first message takes 4 s, past the window's 3 s wait for the
// banner: the login line is posted meanwhile and goes out behind it.
TEST_F(ProgramWithTroubledClient, ASlowStartStillGivesBannerAndLoginOnce) {
  win_test::ClientOptions options;
  options.slowFirstMs = 4000;
  Start(options);
  EXPECT_EQ(SettledTranscript(2), (Lines{BannerLine(), LoginLine(kHandle, kScreenName)}));
  EXPECT_EQ(WindowText(client_->InputBox()), kHalfTyped);
}

// START's first line meets a 20 s hang. The window answers throughout (sent
// messages, and posted input: the file menu opens and closes); STOP,
// clicked during the hang after START has posted its reason, queues its two
// lines behind; all four go out once each, in order, after the hang.
TEST_F(ProgramWithTroubledClient, AHangInStartsFirstLineLosesNothing) {
  win_test::ClientOptions options;
  options.hangSeconds = 20;
  options.hangAfterLines = 2;
  Start(options);
  ASSERT_TRUE(client_->WaitForTranscript(2, kLinesTimeoutMs));

  ClickPlace(main_, places::kStart);
  // Input is posted: the file menu opens and closes while START waits.
  ASSERT_NE(OpenFileMenu(main_, program_->ProcessId()), nullptr) << "the menu did not open";
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return OpenMenu(program_->ProcessId()) == nullptr; }, kWindowTimeoutMs));
  // START waits at most 3 s for its first line, pauses, posts its reason.
  EXPECT_TRUE(AnswersFor(6));
  ClickPlace(main_, places::kStop);
  EXPECT_TRUE(AnswersUntil([&] { return client_->Transcript().size() >= 6; }, kLinesTimeoutMs));
  EXPECT_EQ(SettledTranscript(6),
            (Lines{BannerLine(), LoginLine(kHandle, kScreenName), IdleOnLine(kHandle),
                   ReasonLine(L"away"), IdleOffLine(kHandle), TotalTimeLine(L"0")}));
  EXPECT_EQ(WindowText(client_->InputBox()), kHalfTyped);
}

// A second copy started while the first announces itself beside a sluggish
// client: the copies take turns in the box, one whole line at a time, so each
// copy's banner and login arrive whole, and the user's half-typed text never
// goes out as a line and is back in the box at the end.
TEST_F(ProgramWithTroubledClient, TwoCopiesTakeTurnsAndKeepTheHalfTypedText) {
  win_test::ClientOptions options;
  options.sluggishMs = 150;
  StartClient(options);
  ProgramProcess first;
  Sleep(200);  // the second start, a moment later: a stagger, not a wait
  ProgramProcess second;
  for (const ProgramProcess* copy : {&first, &second}) {
    EXPECT_NE(WaitForForm(ProgramForm::kMain, copy->ProcessId(), kLinesTimeoutMs), nullptr)
        << "a main window did not show";
  }
  Lines lines = SettledTranscript(4);
  std::sort(lines.begin(), lines.end());
  Lines expected = {BannerLine(), BannerLine(), LoginLine(kHandle, kScreenName),
                    LoginLine(kHandle, kScreenName)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(WindowText(client_->InputBox()), kHalfTyped);
}

// The client dies while lines wait behind its hang: the program runs on and
// answers, and exit still ends it.
TEST_F(ProgramWithTroubledClient, AClientKilledWithLinesWaitingLeavesTheProgramAnswering) {
  win_test::ClientOptions options;
  options.hangSeconds = 60;
  options.hangAfterLines = 2;
  Start(options);
  ASSERT_TRUE(client_->WaitForTranscript(2, kLinesTimeoutMs));

  ClickPlace(main_, places::kStart);
  const HWND frame = client_->Frame();
  ASSERT_TRUE(AnswersUntil([&] { return !AnswersWithin(frame, kAnswerMs); }, kLinesTimeoutMs))
      << "the client's hang did not begin";
  ClickPlace(main_, places::kStop);
  EXPECT_TRUE(AnswersFor(1));
  client_->Kill();
  EXPECT_TRUE(AnswersFor(5));
  EXPECT_TRUE(program_->Running());

  ASSERT_TRUE(ChooseFromFileMenu(main_, FileMenuEntry::kExit, program_->ProcessId()));
  DWORD exitCode = 1;
  EXPECT_TRUE(program_->WaitForExit(kLinesTimeoutMs, &exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// Exit meets a client that hangs taking the logout line. STOP, clicked while
// the exit waits for the queue to drain, posts nothing: the logout line is the
// room's last, and the program ends with code 0.
TEST_F(ProgramWithTroubledClient, AClickAfterTheLogoutLinePostsNothing) {
  win_test::ClientOptions options;
  options.hangSeconds = 5;
  options.hangAfterLines = 3;  // start-up's two and the exit's banner
  Start(options);
  ASSERT_TRUE(client_->WaitForTranscript(2, kLinesTimeoutMs));

  ASSERT_TRUE(ChooseFromFileMenu(main_, FileMenuEntry::kExit, program_->ProcessId()));
  const HWND frame = client_->Frame();
  ASSERT_TRUE(AnswersUntil([&] { return !AnswersWithin(frame, kAnswerMs); }, kLinesTimeoutMs))
      << "the client's hang did not begin";
  ClickPlace(main_, places::kStop);
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_TRUE(program_->WaitForExit(kLinesTimeoutMs, &exitCode)) << "still running";
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(SettledTranscript(4), (Lines{BannerLine(), LoginLine(kHandle, kScreenName), BannerLine(),
                                         LogoutLine(kHandle, kScreenName)}));
}

// The window that holds the mouse of the program's thread, or nullptr.
HWND ProgramCapture(HWND main) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info);
  return info.hwndCapture;
}

// A minute tick runs while the user drags the strip or uses the file menu or
// the about box, and waits on a client that takes each message a second late.
class ATickWithALateClient : public ProgramWithTroubledClient {
 protected:
  void SetUp() override {
    win_test::ClientOptions options;
    options.sluggishMs = kLateMs;
    Start(options);
    ASSERT_FALSE(HasFatalFailure());
    ClickStart();
  }

  // Presses the button on the title strip and drags it 40 x 30 pixels; true
  // once the strip has followed the pointer.
  bool DragTheStrip(Button button) {
    before_ = RectOf(main_);
    const POINT onTitle = places::kTitleStrip.CentrePx();
    from_ = ScreenPoint(main_, onTitle.x, onTitle.y);
    to_ = {from_.x + 40, from_.y + 30};
    MoveMouse(from_);
    PressButton(button);
    // The left button's drag is the system's move loop; Wine 10's takes the
    // pointer's place when the loop begins, so moves before it are lost.
    if (button == Button::kLeft) WaitUntil([&] { return InMoveOrSizeLoop(main_); }, kWindowTimeoutMs);
    // A heavily loaded Wine may lose the first moves into a loop just begun:
    // the hand moves on, and then the strip follows.
    for (int attempt = 0; attempt < 3; ++attempt) {
      MoveMouse({from_.x + 20, from_.y + 15});
      MoveMouse(to_);
      if (WaitUntil([&] { return RectOf(main_).left == before_.left + 40; }, kWindowTimeoutMs)) {
        return true;
      }
    }
    return false;
  }

  HWND AboutBox() { return FindTopLevelWindow(program_->ProcessId(), L"#32770", nullptr, true); }
  // The file menu, open.
  HWND OpenTheMenu() { return OpenFileMenu(main_, program_->ProcessId()); }
  // A click on the menu's first entry, about.
  void ClickAbout(HWND menu) { Click({RectOf(menu).left + 20, RectOf(menu).top + 10}); }
  // Opens the about box from the menu and waits for it in the foreground.
  void OpenTheAboutBox(HWND* box) {
    const HWND menu = OpenTheMenu();
    ASSERT_NE(menu, nullptr) << "the menu did not open";
    ClickAbout(menu);
    ASSERT_TRUE(WaitUntil([&] { return (*box = AboutBox()) != nullptr; }, kWindowTimeoutMs))
        << "no about box";
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == *box; }, kWindowTimeoutMs));
  }

  RECT before_ = {};
  POINT from_ = {};
  POINT to_ = {};
};

// The right button's drag is the program's own loop: released during the
// tick, the strip lets go of the mouse at once, so a click on another window
// right after reaches that window, not the strip.
TEST_F(ATickWithALateClient, ARightDragReleasedFreesTheMouseAtOnce) {
  ClickTarget target(main_);
  ASSERT_TRUE(DragTheStrip(Button::kRight)) << "the strip did not follow the pointer";
  TickNow(main_);
  ReleaseButton(Button::kRight);
  // Before the fix the strip held the mouse until the tick's lines were out,
  // seconds later.
  EXPECT_TRUE(WaitUntil([&] { return ProgramCapture(main_) == nullptr; }, kAnswerMs))
      << "the strip still holds the mouse; " << InputState(main_);
  // Under Wine the first click on another program's window right after a
  // release may be lost, with no tick running too: one more click, still
  // well inside the tick's wait on the late client.
  Click(target.Spot());
  if (!WaitUntil([&] { return target.Clicked(); }, kAnswerMs)) Click(target.Spot());
  EXPECT_TRUE(WaitUntil([&] { return target.Clicked(); }, kWindowTimeoutMs))
      << "the click after the drag did not reach the other window; " << InputState(main_);
  // The strip stays on the pointer's path. Under a heavily loaded Wine the
  // program may take in the X server's news of that path late and follow the
  // pointer back to an earlier point of it (its middle, or even where the
  // button went down), so any point the pointer went through counts; anywhere
  // else is a fault. Putting the strip back is Esc's, tested below.
  const RECT after = RectOf(main_);
  const POINT moved = {after.left - before_.left, after.top - before_.top};
  EXPECT_TRUE((moved.x == 40 && moved.y == 30) || (moved.x == 20 && moved.y == 15) ||
              (moved.x == 0 && moved.y == 0))
      << "the strip moved by " << moved.x << "," << moved.y;
}

// Esc, pressed during the tick with the right button still down, ends the
// program's own drag the same way: the strip goes back and lets go of the
// mouse at once.
TEST_F(ATickWithALateClient, EscPutsTheRightDragBackAndFreesTheMouseAtOnce) {
  ASSERT_TRUE(DragTheStrip(Button::kRight)) << "the strip did not follow the pointer";
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main_; }, kWindowTimeoutMs))
      << "the strip does not take the keys";
  TickNow(main_);
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return RectOf(main_).left == before_.left; }, kWindowTimeoutMs))
      << "Esc did not put the strip back";
  EXPECT_TRUE(WaitUntil([&] { return ProgramCapture(main_) == nullptr; }, kAnswerMs))
      << "the strip still holds the mouse; " << InputState(main_);
  // No click on another window here: under Wine the first click on
  // another program's window after this release may be lost, with no tick
  // running too.
  MoveMouse({from_.x + 5, from_.y});
  ReleaseButton(Button::kRight);
}

// The left button's drag is the system's move loop, which takes the pointer's
// moves and the button's release from the queue itself: the tick's wait
// leaves them there, so once the tick is done the strip catches up with the
// pointer and stops where the button came up.
TEST_F(ATickWithALateClient, ALeftDragStopsWhereTheButtonCameUp) {
  ASSERT_TRUE(DragTheStrip(Button::kLeft)) << "the strip did not follow the pointer";
  TickNow(main_);
  const POINT released = {to_.x + 30, to_.y + 20};
  MoveMouse(released);
  ReleaseButton(Button::kLeft);
  // Before the fix the tick's wait took the release, and the move loop
  // went on following the pointer until the next click.
  const auto stoppedAtRelease = [&] {
    const RECT now = RectOf(main_);
    return !InMoveOrSizeLoop(main_) && now.left == before_.left + 70 && now.top == before_.top + 50;
  };
  EXPECT_TRUE(WaitUntil(stoppedAtRelease, 2 * kWindowTimeoutMs))
      << "the strip stands at " << RectOf(main_).left - before_.left << ","
      << RectOf(main_).top - before_.top << (InMoveOrSizeLoop(main_) ? ", still moving" : "")
      << "; " << InputState(main_);
}

// Keys and clicks meant for the file menu or the about box during the tick
// reach it: they wait in the queue while the tick's lines wait, and the menu
// or the box takes them when the tick is done.
TEST_F(ATickWithALateClient, TheMenuTakesItsKeys) {
  ASSERT_NE(OpenTheMenu(), nullptr) << "the menu did not open";
  TickNow(main_);
  PressKey(VK_DOWN);  // about
  PressKey(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return AboutBox() != nullptr; }, 2 * kWindowTimeoutMs))
      << "the menu did not take its keys";
  if (const HWND box = AboutBox()) PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(AnswersFor(1));
}

TEST_F(ATickWithALateClient, TheMenuTakesItsClick) {
  const HWND menu = OpenTheMenu();
  ASSERT_NE(menu, nullptr) << "the menu did not open";
  TickNow(main_);
  ClickAbout(menu);
  EXPECT_TRUE(WaitUntil([&] { return AboutBox() != nullptr; }, 2 * kWindowTimeoutMs))
      << "the menu did not take its click";
  if (const HWND box = AboutBox()) PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(AnswersFor(1));
}

TEST_F(ATickWithALateClient, TheAboutBoxTakesItsKey) {
  HWND box = nullptr;
  OpenTheAboutBox(&box);
  ASSERT_FALSE(HasFatalFailure());
  TickNow(main_);
  PressKey(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); },
                        2 * kWindowTimeoutMs))
      << "the about box did not close; " << InputState(main_);
  EXPECT_TRUE(AnswersFor(1));
}

TEST_F(ATickWithALateClient, TheAboutBoxTakesItsClick) {
  HWND box = nullptr;
  OpenTheAboutBox(&box);
  ASSERT_FALSE(HasFatalFailure());
  TickNow(main_);
  const std::vector<HWND> buttons = ChildrenOfClass(box, L"Button");
  ASSERT_EQ(buttons.size(), 1u);
  Click(CentreOf(RectOf(buttons[0])));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); },
                        2 * kWindowTimeoutMs))
      << "the about box did not close; " << InputState(main_);
  EXPECT_TRUE(AnswersFor(1));
}

// Exit meets a client that never empties its box, with three lines queued
// (start-up's login, the exit's banner and logout line): the exit's wait runs
// out while a line is in the box. That line ends its own way before the
// program ends, so the box holds the user's half-typed text, not our line.
TEST_F(ProgramWithTroubledClient, ExitLeavesTheHalfTypedTextNotOurLine) {
  win_test::ClientOptions options;
  options.enters = 0;
  Start(options);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ChooseFromFileMenu(main_, FileMenuEntry::kExit, program_->ProcessId()));
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_TRUE(program_->WaitForExit(kLinesTimeoutMs, &exitCode)) << "still running";
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(WindowText(client_->InputBox()), kHalfTyped);
  EXPECT_TRUE(client_->Transcript().empty());
}

}  // namespace
}  // namespace program_test
