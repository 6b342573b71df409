// Tarnwick.exe's windows as a Windows user expects them to behave: Alt+F4
// and the end of the session, and which mouse buttons click.
#include "program_test_fixture.h"

namespace programtest {
namespace {

using namespace announcement_lines;

constexpr DWORD kExitTimeoutMs = 15000;
constexpr DWORD kSessionMessageTimeoutMs = 5000;

TEST_F(ProgramTest, AltF4OnTheMainWindowIsTheExitCommand) {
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
TEST_F(ProgramTest, TheSessionsEndEndsTheProgramWithoutALine) {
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

TEST_F(ProgramTest, RightAndMiddleClicksOnStartAndStopPostNothing) {
  for (const Place& label : {places::kStart, places::kStop}) {
    for (const Button button : {Button::kRight, Button::kMiddle}) ClickOnMain(label, button);
  }
  ExpectNewLines({});
}

}  // namespace
}  // namespace programtest
