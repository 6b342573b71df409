// Auto-away in the program's test build, whose minute of idle time is a
// second: chosen with the keys, started by the system's real last-input
// time, ended by real input; the lock through the message Windows sends.
#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

#include <string>
#include <vector>

#include "program_test_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;

class ProgramAutoAwayTest : public ProgramTest {
 protected:
  const wchar_t* ProgramExe() const override { return L"TarnwickShortMinute.exe"; }

  bool ChooseAutoAway(WORD entryKey) {
    return ChooseFromAutoAwayMenu(main_, entryKey, program_->ProcessId());
  }

  // The total line of a period that began at least `from` minutes away.
  bool IsTotalFrom(const std::wstring& line, int from) {
    for (int minutes = from; minutes < from + 30; ++minutes) {
      if (line == TotalTimeLine(std::to_wstring(minutes))) return true;
    }
    return false;
  }
};

// Five idle "minutes" of five seconds start the period; our own lines going
// out are no input of the user's (the quiet after them holds looks a second
// apart); a real mouse move ends it.
TEST_F(ProgramAutoAwayTest, IdleStartsThePeriodAndRealInputEndsIt) {
  ASSERT_TRUE(ChooseAutoAway('5')) << "the submenu did not open and close";
  ASSERT_TRUE(client_->WaitForTranscript(seenLines_ + 2, kLineTimeoutMs))
      << "no period after five idle seconds";
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});

  RECT main = {};
  GetWindowRect(main_, &main);
  MoveMouse({main.left + 3, main.bottom + 40});
  ASSERT_TRUE(client_->WaitForTranscript(seenLines_ + 2, kLineTimeoutMs)) << "the return unseen";
  const Lines lines = client_->Transcript();
  EXPECT_EQ(lines.at(seenLines_), IdleOffLine(kFirstHandle));
  EXPECT_TRUE(IsTotalFrom(lines.at(seenLines_ + 1), 5)) << testing::PrintToString(lines.back());
  seenLines_ += 2;
}

// The lock starts a period only while "when the screen locks" is checked,
// and the unlock ends it with the count from 0.
TEST_F(ProgramAutoAwayTest, TheLockStartsAPeriodOnlyWhileChecked) {
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  ExpectNewLines({});
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  ASSERT_TRUE(ChooseAutoAway('W')) << "the submenu did not open and close";
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  ExpectNewLines({IdleOnLine(kFirstHandle), ReasonLine(kFirstReason)});
  SendMessageW(main_, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  ExpectNewLines({IdleOffLine(kFirstHandle), TotalTimeLine(L"0")});
}

}  // namespace
}  // namespace program_test
