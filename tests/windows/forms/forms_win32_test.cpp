// The Win32 forms against the real window system (run under Wine): window
// geometry and styles, showing, the pointer, text boxes, timers and the loop.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <ios>
#include <string>

#include "forms_test_fixture.h"
#include "resource_ids.h"
#include "system_error_text.h"

namespace forms_test {
namespace {

// --- Geometry and styles ---------------------------------------------------

struct SizeCase {
  int widthPx;
  int heightPx;
};

class FormGeometryTest : public FormsTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FormGeometryTest, BorderlessHiddenCentredToolWindowWithExactClientSize) {
  FormDesign design = Design(GetParam().widthPx, GetParam().heightPx, L"Tarnwick");
  design.iconId = IDI_PROGRAM;
  auto form = engine_.CreateForm(design);
  ASSERT_TRUE(form);
  const HWND window = Hwnd(*form);

  RECT client = {};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, GetParam().widthPx);
  EXPECT_EQ(client.bottom, GetParam().heightPx);
  const RECT frame = WindowRect(window);
  EXPECT_EQ(frame.right - frame.left, GetParam().widthPx) << "no border around the client";

  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  for (LONG unwanted : {WS_CAPTION, WS_BORDER, WS_DLGFRAME, WS_SYSMENU, WS_THICKFRAME,
                        WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_VISIBLE}) {
    EXPECT_EQ(style & unwanted, 0) << std::hex << unwanted;
  }
  // No taskbar button, no Alt-Tab entry.
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
  EXPECT_FALSE(form->Visible());

  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(frame.left + frame.right, work.left + work.right, 1);
  EXPECT_NEAR(frame.top + frame.bottom, work.top + work.bottom, 1);

  wchar_t title[32] = {};
  GetWindowTextW(window, title, 32);
  EXPECT_STREQ(title, L"Tarnwick");
  EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(MainAndDialog, FormGeometryTest,
                         ::testing::Values(SizeCase{227, 46}, SizeCase{74, 52}));

// Suites named for what they check, each on the FormsTest fixture.
using ShowAndHide = FormsTest;
using PointerShape = FormsTest;
using FormTimers = FormsTest;
using TextBoxes = FormsTest;
using FormHandlers = FormsTest;
using MessageLoop = FormsTest;

TEST_F(ShowAndHide, ShowActivatesAndHideHides) {
  auto form = engine_.CreateForm(Design(100, 50));
  form->Show();
  PumpFor(0.1);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(GetActiveWindow(), Hwnd(*form));
  form->Hide();
  EXPECT_FALSE(form->Visible());
}

TEST_F(PointerShape, UpArrowOverTheFormOnly) {
  FormDesign design = Design(100, 50);
  design.pointer = forms::MousePointer::kUpArrow;
  design.textBoxes.push_back({L"", PixelRect(0, 0, 50, 20)});
  auto form = engine_.CreateForm(design);
  const HWND window = Hwnd(*form);
  const HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
  const HCURSOR upArrow = LoadCursorW(nullptr, IDC_UPARROW);

  SetCursor(nullptr);
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), upArrow);
  SendMessageW(edit, WM_SETCURSOR, reinterpret_cast<WPARAM>(edit),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), upArrow) << "the text box keeps its I-beam";
}


// --- Timers -----------------------------------------------------------------

// The form stays hidden: ticks do not depend on being shown.
TEST_F(FormTimers, EnabledTimersTickUntilDisabled) {
  FormDesign design = Design(50, 50);
  int fastTicks = 0;
  int idleTicks = 0;
  design.timers.push_back({20, true, [&] { ++fastTicks; }});
  design.timers.push_back({20, false, [&] { ++idleTicks; }});
  auto form = engine_.CreateForm(design);
  EXPECT_TRUE(form->TimerEnabled(0));
  EXPECT_FALSE(form->TimerEnabled(1));

  EXPECT_TRUE(PumpUntil([&] { return fastTicks >= 5; }));
  EXPECT_EQ(idleTicks, 0);

  form->SetTimerEnabled(0, false);
  form->SetTimerEnabled(1, true);
  EXPECT_FALSE(form->TimerEnabled(0));
  EXPECT_TRUE(form->TimerEnabled(1));
  const int ticksWhenDisabled = fastTicks;
  EXPECT_TRUE(PumpUntil([&] { return idleTicks >= 3; }));
  EXPECT_EQ(fastTicks, ticksWhenDisabled);
}

// A fast timer keeps enabling a slow one that already runs; were that a
// restart, the slow one would never come due.
TEST_F(FormTimers, EnablingARunningTimerKeepsItsNextTick) {
  FormDesign design = Design(50, 50);
  FormWindow* formSeen = nullptr;
  int slowTicks = 0;
  design.timers.push_back({300, true, [&] { ++slowTicks; }});
  design.timers.push_back({40, true, [&] { formSeen->SetTimerEnabled(0, true); }});
  auto form = engine_.CreateForm(design);
  formSeen = form.get();
  EXPECT_TRUE(PumpUntil([&] { return slowTicks >= 2; }, 3.0));
  EXPECT_TRUE(form->TimerEnabled(0));
}

// --- Text boxes -------------------------------------------------------------

TEST_F(TextBoxes, KeepTheirTextAndTakeTheFocus) {
  FormDesign design = Design(100, 50);
  design.textBoxes.push_back({L"first text", PixelRect(5, 5, 90, 22)});
  auto form = engine_.CreateForm(design);
  EXPECT_EQ(form->TextBoxText(0), L"first text");
  const std::wstring unicode = L"Tarnwick \u00e9t\u00e9 \u20ac";
  form->SetTextBoxText(0, unicode);
  EXPECT_EQ(form->TextBoxText(0), unicode);
  form->SetTextBoxText(0, L"");
  EXPECT_EQ(form->TextBoxText(0), L"");

  form->Show();
  PumpFor(0.1);
  EXPECT_EQ(GetFocus(), FindWindowExW(Hwnd(*form), nullptr, L"Edit", nullptr));
}


// The EDIT control would stop taking keys at its default limit.
TEST_F(TextBoxes, TakeTypingPastThirtyTwoThousandCharacters) {
  constexpr size_t kDefaultLimit = 32767;
  FormDesign design = Design(100, 50);
  design.textBoxes.push_back({std::wstring(kDefaultLimit, L'a'), PixelRect(5, 5, 90, 22)});
  auto form = ShowForm(design);
  ASSERT_EQ(GetFocus(), FindWindowExW(Hwnd(*form), nullptr, L"Edit", nullptr));
  PressKey(VK_END);
  PressKey('B');
  EXPECT_TRUE(PumpUntil([&] { return form->TextBoxText(0).size() == kDefaultLimit + 1; }))
      << form->TextBoxText(0).size() << " characters";
}

// --- Closing and ending -----------------------------------------------------

// A form lives until the process ends: a close request goes to its handler,
// or is refused without one. The session's end goes to the engine's handler
// and is never held up.
TEST_F(FormHandlers, CloseRequestsAndTheSessionsEndGoToTheirHandlers) {
  int closes = 0;
  int sessionEnds = 0;
  FormDesign closable = Design(50, 50);
  closable.onClose = [&] { ++closes; };
  auto withHandler = engine_.CreateForm(closable);
  auto without = engine_.CreateForm(Design(50, 50));
  engine_.SetSessionEndHandler([&] { ++sessionEnds; });

  SendMessageW(Hwnd(*withHandler), WM_CLOSE, 0, 0);
  SendMessageW(Hwnd(*without), WM_CLOSE, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(IsWindow(Hwnd(*withHandler)));
  EXPECT_TRUE(IsWindow(Hwnd(*without)));

  EXPECT_EQ(SendMessageW(Hwnd(*without), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  SendMessageW(Hwnd(*without), WM_ENDSESSION, FALSE, 0);  // another program cancelled it
  EXPECT_EQ(sessionEnds, 0);
  SendMessageW(Hwnd(*without), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(sessionEnds, 1);
}

HWND stoppedForm;
int driverTicks;

// Ten of the form's timer intervals, then the input, then the box goes.
void CALLBACK DriveTheStoppedForm(HWND, UINT, UINT_PTR, DWORD) {
  if (++driverTicks != 5) return;
  SendMessageW(stoppedForm, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 25));
  SendMessageW(stoppedForm, WM_LBUTTONUP, 0, MAKELPARAM(25, 25));
  SendMessageW(stoppedForm, WM_CLOSE, 0, 0);
  SendMessageW(stoppedForm, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  const HWND box = forms_test::FindOwnWindow(L"#32770", L"Box title");
  if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// A program that fails stops its handlers before its message box: inside the
// box's modal loop no timer ticks and no click, close request or session end
// reaches a handler. A thread timer of the test's own, which the box's loop
// runs too, gives the input and then dismisses the box.
TEST_F(FormHandlers, NoneRunsAfterTheHandlersStop) {
  int ticks = 0, clicks = 0, closes = 0, sessionEnds = 0;
  FormDesign design = Design(100, 50);
  design.timers.push_back({50, true, [&] { ++ticks; }});
  design.labels.push_back({L"OK", PixelRect(0, 0, 50, 50), [&] { ++clicks; }, nullptr});
  design.onClose = [&] { ++closes; };
  auto form = ShowForm(design);
  engine_.SetSessionEndHandler([&] { ++sessionEnds; });
  ASSERT_TRUE(PumpUntil([&] { return ticks > 0; })) << "the timer never ticked";

  engine_.StopHandlers();
  EXPECT_FALSE(form->TimerEnabled(0));
  ticks = 0;
  stoppedForm = Hwnd(*form);
  driverTicks = 0;
  const UINT_PTR driver = SetTimer(nullptr, 0, 100, &DriveTheStoppedForm);
  ASSERT_NE(driver, 0u);
  engine_.ShowMessageBox(L"Cannot go on.", L"Box title");
  KillTimer(nullptr, driver);
  EXPECT_GE(driverTicks, 5) << "the box closed before the input";
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(sessionEnds, 0);
}

// --- Event loop and ending --------------------------------------------------

TEST_F(MessageLoop, RunReturnsTheQuitCode) {
  PostQuitMessage(7);
  EXPECT_EQ(engine_.Run(), 7);
}

TEST(FormsEndTest, EndProcessExitsWithItsCode) {
  for (const int code : {forms::kExitCodeOk, forms::kExitCodeFailed}) {
    EXPECT_EXIT(
        {
          forms::Win32FormsEngine engine;
          engine.EndProcess(code);
          std::abort();
        },
        ::testing::ExitedWithCode(code), "")
        << code;
  }
}

// What the failure message quotes: Windows' text, ready to follow a sentence.
TEST(SystemErrorTextTest, TheSystemsWordsWithoutTheirLineBreak) {
  const std::wstring text = forms::SystemErrorText(ERROR_NOT_ENOUGH_QUOTA);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos);
  EXPECT_NE(text.back(), L' ');
  EXPECT_EQ(forms::SystemErrorText(ERROR_SUCCESS), L"");
}

}  // namespace
}  // namespace forms_test
