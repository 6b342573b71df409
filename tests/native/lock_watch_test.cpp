// "when the screen locks" when Windows refuses to tell the program of the
// lock (early after logon its terminal services may not be ready): the user
// hears why once, the entry stays unchecked and a lock starts nothing; the
// same choice once Windows agrees watches as ever.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "settings_file.h"

namespace program_test {
namespace {

using forms::Form1;

const wchar_t kOnLock[] = L"&when the screen locks";
const wchar_t kRefusal[] = L"The binding handle is invalid.";

class LockWatch : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    StartProgram();
    client.ClearTranscript();
  }
  // The auto-away submenu's lock entry, as the menu shows it now.
  bool EntryChecked() {
    engine.menuChoices.push_back(L"");
    form1().Click(Form1::kFileLabel);
    return engine.lastMenu.at(6).submenu.at(6).checked;
  }
  void LockAndUnlockAt(double seconds) {
    At(seconds, [this] { form1().LockSession(true); });
    At(seconds + 120, [this] { form1().LockSession(false); });
  }
};

TEST_F(LockWatch, ARefusedWatchIsToldOnceAndTheEntryStaysUnchecked) {
  engine.lockWatchRefusal = kRefusal;
  ChooseAt(10, kOnLock);
  LockAndUnlockAt(30);
  RunUntil(400);
  ASSERT_EQ(engine.messageBoxes.size(), 1u) << "told once, not at every lock or look";
  const std::wstring& told = engine.messageBoxes[0].text;
  EXPECT_NE(told.find(L"when the screen locks"), std::wstring::npos) << Narrow(told);
  EXPECT_NE(told.find(L"Windows says: The binding handle is invalid."), std::wstring::npos)
      << Narrow(told);
  EXPECT_FALSE(EntryChecked());
  EXPECT_FALSE(form1().WatchingSessionLock());
  EXPECT_TRUE(Lines().empty()) << "a lock the program was not told of starts nothing";

  // Windows ready now: the same choice watches, and the lock starts a period.
  engine.lockWatchRefusal.clear();
  ChooseAt(500, kOnLock);
  LockAndUnlockAt(520);
  RunUntil(700);
  EXPECT_EQ(engine.messageBoxes.size(), 1u);
  EXPECT_TRUE(EntryChecked());
  EXPECT_TRUE(form1().WatchingSessionLock());
  EXPECT_FALSE(Lines().empty());
}

// Remembered from the last run, the choice is asked for after the strip
// shows: a refusal's box never stands before it.
class RememberedLockWatch : public ProgramFixture {};

TEST_F(RememberedLockWatch, RefusedAtStartIsToldAfterTheStripShows) {
  forms::Settings remembered;
  remembered.autoAwayOnLock = true;
  settingsStore.file = forms::FormatSettings(remembered);
  engine.lockWatchRefusal = kRefusal;
  StartProgram();
  ASSERT_EQ(engine.messageBoxes.size(), 1u);
  EXPECT_TRUE(engine.messageBoxes[0].aFormShowed);
  EXPECT_FALSE(form1().WatchingSessionLock());
}

// Just after logon Windows puts the watch off until its terminal services
// are ready: the entry shows checked, as the watch will come; should Windows
// refuse it even then, the user hears why and the entry is unchecked.
TEST_F(LockWatch, AWatchPutOffStartsOnceWindowsIsReadyOrIsToldWhenRefused) {
  for (const bool agree : {true, false}) {
    SCOPED_TRACE(agree ? "agreed" : "refused");
    engine.lockWatchPutOff = true;
    client.ClearTranscript();
    const double from = engine.clock().Now() + 1;
    ChooseAt(from, kOnLock);
    RunUntil(from + 1);
    EXPECT_TRUE(EntryChecked());
    EXPECT_FALSE(form1().WatchingSessionLock());
    engine.lockWatchRefusal = agree ? L"" : kRefusal;
    form1().TerminalServicesReady(agree);
    LockAndUnlockAt(from + 10);
    RunUntil(from + 200);
    EXPECT_EQ(EntryChecked(), agree);
    EXPECT_EQ(form1().WatchingSessionLock(), agree);
    EXPECT_EQ(Lines().empty(), !agree) << "a lock the program hears of starts a period";
    EXPECT_EQ(engine.messageBoxes.size(), agree ? 0u : 1u);
    if (agree) ChooseAt(engine.clock().Now() + 1, kOnLock);  // off again for the next case
    RunUntil(engine.clock().Now() + 2);
  }
}

}  // namespace
}  // namespace program_test
