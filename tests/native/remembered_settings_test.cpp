// The program with a settings file: read before the first line, written at
// each confirmation, kept aside when unreadable, and a failed write told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace forms {
void PrintTo(const Settings& s, std::ostream* out);  // settings_file_test.cpp
}  // namespace forms

namespace program_test {
namespace {

using namespace announcement_lines;
using forms::Form1;
using forms::Form2;
using forms::Form3;
using forms::FormPlace;
using forms::Settings;

constexpr double kAt = 10;
constexpr wchar_t kFive[] = L"after &5 minutes idle";
constexpr wchar_t kOnLock[] = L"&when the screen locks";

class RememberedSettings : public ProgramFixture {
 protected:
  Settings Remembered() const {
    return settingsStore.file ? forms::ParseSettings(*settingsStore.file).settings : Settings{};
  }
  // The user sets a text in a dialog and confirms it with OK.
  void SetHandle(const std::wstring& handle) {
    engine.menuChoices.push_back(L"&set handle");
    form1().Click(Form1::kFileLabel);
    form2().Type(Form2::kHandleBox, handle);
    form2().Click(Form2::kOkLabel);
  }
  void Choose(const std::wstring& entry) {
    engine.menuChoices.push_back(entry);
    form1().Click(Form1::kFileLabel);
  }
  // The user drags the strip by its title strip and lets go there.
  void DragStripTo(const FormPlace& place) {
    form1().MoveTo(place);  // the simulated drag returns at once: the form is there
    form1().MouseDown(Form1::kTitleStrip);
  }
};

TEST_F(RememberedSettings, AFirstRunIsAsAlwaysAndWritesNothing) {
  StartProgram();
  EXPECT_TRUE(SameLines(Lines(), {{0, BannerLine()}, {0.6, LoginLine(L"enter handle", L"Kit Ren")}}));
  EXPECT_EQ(forms.autoAway().IdleMinutes(), 0);
  EXPECT_FALSE(forms.autoAway().OnLock());
  EXPECT_FALSE(settingsStore.file);
  EXPECT_EQ(form1().Place(), FormPlace{}) << "left where the design centres it";
}

TEST_F(RememberedSettings, StartsWithWhatWasRemembered) {
  Settings s;
  s.handle = L"K\x00EFt";  // the room takes its code page's characters
  s.reason = L"  lunch; back at 2  ";
  s.autoAwayMinutes = 15;
  s.autoAwayOnLock = true;
  s.stripPlace = FormPlace{-1500, 40, L"\\\\.\\DISPLAY2", -1920, 0};
  settingsStore.file = forms::FormatSettings(s);
  StartProgram();
  EXPECT_TRUE(SameLines(Lines(), {{0, BannerLine()}, {0.6, LoginLine(s.handle, L"Kit Ren")}}));
  EXPECT_EQ(forms.autoAway().IdleMinutes(), 15);
  EXPECT_TRUE(forms.autoAway().OnLock());
  EXPECT_TRUE(form1().WatchingSessionLock());
  EXPECT_EQ(form1().Place(), *s.stripPlace);
  client.ClearTranscript();
  ClickAt(kAt, Form1::kStartLabel);
  RunUntil(kAt + 2);
  EXPECT_TRUE(SameLines(Lines(), {{kAt, IdleOnLine(s.handle)}, {kAt + 0.6, ReasonLine(s.reason)}}));
  EXPECT_EQ(settingsStore.writes, 0) << "reading writes nothing";
}

// Each confirmation writes the whole file once; one that changes nothing
// (OK on an unchanged text, a press on the strip that did not move it)
// writes nothing.
TEST_F(RememberedSettings, EachConfirmationWritesAllSettingsOnce) {
  StartProgram();
  Settings expected;
  SetHandle(L"Kit");
  expected.handle = L"Kit";
  EXPECT_EQ(settingsStore.writes, 1);
  EXPECT_EQ(Remembered(), expected);

  Choose(L"&set reason");
  form3().Type(Form3::kReasonBox, L"out [back soon]");
  form3().Click(Form3::kOkLabel);
  expected.reason = L"out [back soon]";
  EXPECT_EQ(settingsStore.writes, 2);
  EXPECT_EQ(Remembered(), expected);

  Choose(kFive);
  Choose(kOnLock);
  expected.autoAwayMinutes = 5;
  expected.autoAwayOnLock = true;
  EXPECT_EQ(settingsStore.writes, 4);
  EXPECT_EQ(Remembered(), expected);

  const FormPlace dropped{300, 20, L"\\\\.\\DISPLAY1", 0, 0};
  DragStripTo(dropped);
  expected.stripPlace = dropped;
  EXPECT_EQ(settingsStore.writes, 5);
  EXPECT_EQ(Remembered(), expected);

  form1().MouseDown(Form1::kTitleStrip);  // pressed, not moved
  SetHandle(L"Kit");
  EXPECT_EQ(settingsStore.writes, 5);
}

// Moving the reason dialog is no setting; only the strip's place is kept.
TEST_F(RememberedSettings, ADialogsDragIsNotTheStrips) {
  StartProgram();
  Choose(L"&set reason");
  form3().MoveTo(FormPlace{5, 5, L"", 0, 0});
  form3().MouseDown(Form3::kTitleLabel);
  EXPECT_EQ(settingsStore.writes, 0);
}

// Read at start-up with nothing taken: kept aside before the first write over
// it, never at start-up, and never a message before the strip shows.
TEST_F(RememberedSettings, AFileThatCannotBeReadIsKeptAsideAtTheFirstWrite) {
  struct Case {
    const char* what;
    std::string file;  // empty with unreadable: a folder or a file held open
    bool unreadable;
    bool keptAside;
  };
  const std::vector<Case> cases = {
      {"junk", std::string("\x00\xFF\x13junk", 7), false, true},
      {"unknown keys only", "[Tarnwick idle]\r\ncolour=blue\r\n", false, true},
      {"held open, or a folder", "", true, true},
      {"empty: the portable way's own file", "", false, false},
      {"partly readable", "handle=\"Al\"\r\nreason=\"cut", false, false},
  };
  for (const Case& c : cases) {
    sim::SimWindowSystem caseWindows;
    sim::SimChatClient caseClient{caseWindows};
    caseClient.AddWelcome(L"Kit Ren");
    caseClient.AddRoom("room");
    sim::SimFormsEngine caseEngine{caseWindows};
    sim::SimSettingsStore store;
    if (!c.unreadable) store.file = c.file;
    store.unreadable = c.unreadable;
    forms::Forms program{caseEngine, forms::Forms::kAutoAwayMinuteMs, &store};
    program.Start();
    caseEngine.clock().RunUntil(1);
    EXPECT_TRUE(caseEngine.messageBoxes.empty()) << c.what;
    EXPECT_TRUE(store.keptAside.empty()) << c.what << ": not at start-up";
    caseEngine.menuChoices.push_back(kFive);
    Sim(program.form1().Window()).Click(Form1::kFileLabel);
    EXPECT_EQ(store.keptAside.size(), c.keptAside ? 1u : 0u) << c.what;
    if (c.keptAside && !c.unreadable) {
      EXPECT_EQ(store.keptAside[0], c.file) << c.what;
    }
    ASSERT_TRUE(store.file) << c.what;
    EXPECT_EQ(forms::ParseSettings(*store.file).settings.autoAwayMinutes, 5) << c.what;
    EXPECT_TRUE(caseEngine.messageBoxes.empty()) << c.what;
  }
}

// A write that fails is told once per confirmation, with the system's
// reason; the program goes on with the settings in memory.
TEST_F(RememberedSettings, AFailedWriteIsToldOnceWithTheReasonAndTheSettingsStay) {
  settingsStore.writeFailure = L"There is not enough space on the disk.";
  StartProgram();
  EXPECT_TRUE(engine.messageBoxes.empty());
  SetHandle(L"Kit");
  ASSERT_EQ(engine.messageBoxes.size(), 1u);
  EXPECT_NE(engine.messageBoxes[0].text.find(L"could not save your settings"), std::wstring::npos);
  EXPECT_NE(engine.messageBoxes[0].text.find(settingsStore.writeFailure), std::wstring::npos);
  EXPECT_EQ(engine.messageBoxes[0].title, L"Tarnwick idle");
  Choose(kFive);
  EXPECT_EQ(engine.messageBoxes.size(), 2u);
  EXPECT_EQ(forms.autoAway().IdleMinutes(), 5);
  client.ClearTranscript();
  ClickAt(kAt, Form1::kStartLabel);
  RunUntil(kAt + 1);
  EXPECT_TRUE(SameLines(Lines(), {{kAt, IdleOnLine(L"Kit")}, {kAt + 0.6, ReasonLine(L"away")}}));
  // Once the disk has room, the next confirmation writes everything.
  settingsStore.writeFailure.clear();
  Choose(kOnLock);
  EXPECT_EQ(engine.messageBoxes.size(), 2u);
  EXPECT_EQ(Remembered(), (Settings{L"Kit", L"away", 5, true, std::nullopt}));
}

// What the user wrote is never written over: if it cannot be moved aside,
// nothing is written and the user hears why.
TEST_F(RememberedSettings, AnUnreadableFileThatCannotBeMovedAsideIsNotWrittenOver) {
  settingsStore.file = "\x01\x02junk";
  settingsStore.keepAsideFailure = L"The process cannot access the file.";
  StartProgram();
  SetHandle(L"Kit");
  ASSERT_EQ(engine.messageBoxes.size(), 1u);
  EXPECT_NE(engine.messageBoxes[0].text.find(settingsStore.keepAsideFailure), std::wstring::npos);
  EXPECT_EQ(settingsStore.file, std::string("\x01\x02junk"));
  EXPECT_EQ(settingsStore.writes, 0);
}

}  // namespace
}  // namespace program_test
