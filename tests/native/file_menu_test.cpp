/*
 * Drives the whole program through ProgramFixture on a virtual clock to check what the FILE menu
 * shows and what each of its choices does. Each test starts the program and usually clears the
 * start-up lines from the transcript. It then schedules clicks, menu choices or typing at set
 * seconds with ChooseAt, ClickAt and At, and advances the clock with RunUntil. Results are read
 * back from the engine (menus shown, message boxes, whether the process ended), from the window
 * log, from form visibility and text boxes, and from the posted lines with their times, compared
 * through SameLines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form4.h"
#include "program_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;
using forms::Form1;
using forms::Form2;
using forms::Form3;

// Choices fall at second 10, after the start-up lines posted at 0 and 0.6 with their pauses, so
// the two never interleave.
constexpr double kAt = 10;

// Suites named for what they check; the fixture is the whole program.
using FileMenu = ProgramFixture;
using Advertise = ProgramFixture;
using Exit = ProgramFixture;
using About = ProgramFixture;
using Dialogs = ProgramFixture;

TEST_F(FileMenu, ListsItsEntriesInOrder) {
  StartProgram();
  form1().Click(Form1::kFileLabel);
  // Clicking FILE with no choice queued shows exactly one menu; entries are compared in order,
  // accelerators and "-" separators included.
  ASSERT_EQ(engine.menusShown.size(), 1u);
  EXPECT_EQ(engine.menusShown[0],
            (std::vector<std::wstring>{L"&about", L"&advertise", L"&website", L"-", L"&set handle",
                                       L"&set reason", L"a&uto away", L"-", L"&exit"}));
  // The menu is hosted by a form titled Form4, which exists once FILE is clicked but never becomes
  // visible.
  ASSERT_NE(engine.FormWithTitle(L"Form4"), nullptr);
  EXPECT_FALSE(engine.FormWithTitle(L"Form4")->Visible());
}

TEST_F(Advertise, PostsFourLinesWithPausesBetween) {
  StartProgram();
  client.ClearTranscript();
  ChooseAt(kAt, L"&advertise");
  RunUntil(kAt + 10);
  // Each post is followed by a 0.6 s pause, so from kAt = 10 the four lines land at 10, 10.6, 11.2
  // and 11.8.
  EXPECT_TRUE(SameLines(Lines(), {
      {kAt, BannerLine()},
      {kAt + 0.6, LoginLine(L"enter handle", L"Kit Ren")},
      {kAt + 1.2, OfferLine()},
      {kAt + 1.8, ClickHereLine()},
  }));
}

// The second sequence runs inside the first one's first pause; the courier
// keeps every two lines at least a pause apart.
TEST_F(Advertise, ChosenAgainMidwayKeepsEveryLineAPauseApart) {
  StartProgram();
  client.ClearTranscript();
  ChooseAt(kAt, L"&advertise");
  ChooseAt(kAt + 0.3, L"&advertise");
  RunUntil(kAt + 10);
  const std::wstring login = LoginLine(L"enter handle", L"Kit Ren");
  // The choice at 10.3 runs all four of its lines inside the first banner's pause, from 10.6 to
  // 12.4; the first sequence then resumes with its login at 13.0.
  EXPECT_TRUE(SameLines(Lines(), {
      {kAt, BannerLine()},
      {kAt + 0.6, BannerLine()},
      {kAt + 1.2, login},
      {kAt + 1.8, OfferLine()},
      {kAt + 2.4, ClickHereLine()},
      {kAt + 3.0, login},
      {kAt + 3.6, OfferLine()},
      {kAt + 4.2, ClickHereLine()},
  }));
}

TEST_F(Exit, PostsTwoLinesThenNothingMore) {
  StartProgram();
  client.ClearTranscript();
  ClickAt(kAt - 5, Form1::kStartLabel);  // an idle period runs: no tick may follow
  ChooseAt(kAt, L"&exit");
  RunUntil(kAt + 300);
  const std::vector<Said> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(SameLines({lines[2], lines[3]}, {
      {kAt, BannerLine()},
      {kAt + 0.6, LogoutLine(L"enter handle", L"Kit Ren")},
  }));
  EXPECT_TRUE(engine.ended);
  // The clock stopping at 10.6 shows the idle period's minute tick, due at 65, never ran.
  EXPECT_DOUBLE_EQ(engine.clock().Now(), kAt + 0.6) << "the loop stopped with the process";
}

TEST_F(Exit, WithNoRoomEndsAfterThePause) {
  StartProgram();
  // With the chat room gone nothing is posted, yet exit still waits out its pause before ending.
  windows.Destroy(client.room().window);
  ChooseAt(kAt, L"&exit");
  RunUntil(kAt + 60);
  EXPECT_EQ(client.transcript().size(), 2u) << "only the start-up lines";
  EXPECT_TRUE(engine.ended);
  EXPECT_DOUBLE_EQ(engine.clock().Now(), kAt + 0.6);
}

TEST_F(About, ShowsEightLinesAndPostsNothing) {
  StartProgram();
  client.ClearTranscript();
  ChooseAt(kAt, L"&about");
  // Choosing website a second later must not add a second message box.
  ChooseAt(kAt + 1, L"&website");
  RunUntil(kAt + 5);
  ASSERT_EQ(engine.messageBoxes.size(), 1u);
  EXPECT_EQ(engine.messageBoxes[0].title, L"Tarnwick idle");
  const std::wstring& text = engine.messageBoxes[0].text;
  // Seven carriage returns and no line feeds mean eight lines separated by \r alone.
  EXPECT_EQ(std::count(text.begin(), text.end(), L'\r'), 7);
  EXPECT_EQ(text.find(L'\n'), std::wstring::npos);
  // rfind with position 0 succeeds only at index 0, so this checks that the text starts with these
  // lines.
  EXPECT_EQ(text.rfind(L"Tarnwick idle\rcoded by-Vondrel\r", 0), 0u);
  EXPECT_NE(text.find(std::wstring(L"\rwebsite-[") + kWebPageAddress + L"]\rOrvix Productions\remail-"),
            std::wstring::npos);
  EXPECT_EQ(text.back(), L't');  // nothing after the last line
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(form1().Visible());
}

TEST_F(Dialogs, SetHandleSwapsTheWindowsAndOkSwapsBack) {
  StartProgram();
  client.ClearTranscript();
  ChooseAt(kAt, L"&set handle");
  RunUntil(kAt + 1);
  // Set handle hides the main window while the handle dialog is shown, and the box holds the
  // current handle.
  EXPECT_FALSE(form1().Visible());
  EXPECT_TRUE(form2().Visible());
  EXPECT_EQ(form2().TextBoxText(Form2::kHandleBox), L"enter handle");
  form2().Type(Form2::kHandleBox, L"Kit");
  form2().Click(Form2::kOkLabel);
  EXPECT_TRUE(form1().Visible());
  EXPECT_FALSE(form2().Visible());
  EXPECT_TRUE(Lines().empty()) << "OK posts nothing";
  // Opening it again shows the text it had.
  ChooseAt(kAt + 2, L"&set handle");
  RunUntil(kAt + 3);
  EXPECT_EQ(form2().TextBoxText(Form2::kHandleBox), L"Kit");
}

// Lines carry what the text boxes hold at that moment, also half edited
// behind an open dialog, and ticks go on while the main window is hidden.
TEST_F(Dialogs, TicksWhileOneIsOpenCarryItsCurrentText) {
  StartProgram();
  client.ClearTranscript();
  // START at 10 makes the minute ticks fall at 70 and 130, each followed 0.6 s later by the reason
  // line.
  ClickAt(kAt, Form1::kStartLabel);
  ChooseAt(kAt + 10, L"&set handle");
  At(kAt + 20, [this] { form2().Type(Form2::kHandleBox, L"Ki"); });
  At(kAt + 80, [this] {
    form2().Type(Form2::kHandleBox, L"");
    form2().Click(Form2::kOkLabel);
  });
  ChooseAt(kAt + 90, L"&set reason");
  At(kAt + 100, [this] { form3().Type(Form3::kReasonBox, L"lunch"); });
  RunUntil(kAt + 130);
  // The tick at 70 carries the half-typed "Ki" with count 1. The box was emptied before OK at 90,
  // so the tick at 130 carries an empty handle with count 2 and the reason "lunch" typed at 110.
  EXPECT_TRUE(SameLines(Lines(), {
      {kAt, IdleOnLine(L"enter handle")},
      {kAt + 0.6, ReasonLine(L"away")},
      {kAt + 60, TickLine(L"Ki", L"1")},
      {kAt + 60.6, ReasonLine(L"away")},
      {kAt + 120, TickLine(L"", L"2")},
      {kAt + 120.6, ReasonLine(L"lunch")},
  }));
  EXPECT_FALSE(form1().Visible());
  // The reason dialog is still open at the end, so the main window stays hidden.
  EXPECT_TRUE(form3().Visible());
}

TEST_F(Dialogs, DragFromTheBackgroundAndTheReasonCaptionOnly) {
  StartProgram();
  ChooseAt(kAt, L"&set reason");
  RunUntil(kAt + 1);
  struct Press {
    sim::SimForm* form;
    int label;
    bool drags;
  };
  // A label of -1 means a press on the form's background rather than on a label.
  const Press presses[] = {{&form3(), -1, true},
                           {&form3(), Form3::kTitleLabel, true},
                           {&form3(), Form3::kOkLabel, false},
                           {&form2(), -1, true},
                           {&form2(), Form2::kOkLabel, false}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.label);
    // The log is cleared for each press so only that press's window calls are compared.
    windows.Log().clear();
    p.form->MouseDown(p.label);
    const std::string name = windows.At(p.form->Handle()).name;
    // A drag is logged as ReleaseCapture followed by a system command to the window under its
    // logged name.
    const std::vector<std::string> drag = {"ReleaseCapture()", "WM_SYSCOMMAND(" + name + ", 0xF012)"};
    EXPECT_EQ(windows.Log(), p.drags ? drag : std::vector<std::string>());
  }
}

}  // namespace
}  // namespace program_test
