// Tarnwick.exe beside a simulated chat client that is slow, hangs or dies:
// every line arrives once and in order, the half-typed text comes back, and
// the window answers throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>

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

class ProgramWithTroubledClient : public ::testing::Test {
 protected:
  // The client, with the user's half-typed text in its box.
  void StartClient(win_test::ClientOptions options) {
    options.screenName = kScreenName;
    options.pending = kHalfTyped;
    client_ = std::make_unique<win_test::ClientProcess>(options);
    ASSERT_TRUE(WaitUntil(
        [&] { return !ChildrenOfClass(client_->Rooms().at(0), L"_AOL_Static").empty(); },
        kWindowTimeoutMs));
  }
  void Start(win_test::ClientOptions options) {
    StartClient(options);
    if (HasFatalFailure()) return;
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
  ASSERT_FALSE(HasFatalFailure());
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

}  // namespace
}  // namespace program_test
