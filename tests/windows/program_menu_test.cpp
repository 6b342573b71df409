// Tarnwick.exe's file menu, chosen with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "program_test_fixture.h"

namespace program_test {
namespace {

using namespace announcement_lines;

// Suites named for what they check, each on the ProgramTest fixture.
using FileMenu = ProgramTest;

// About is chosen with a click on the first entry of the menu.
TEST_F(FileMenu, AboutShowsTheEightLinesAndPostsNothing) {
  const POINT pointer = OnMain(places::kFile.CentrePx());
  const HWND menu = OpenFileMenu();
  ASSERT_NE(menu, nullptr) << "the file menu did not open";
  RECT menuRect = {};
  GetWindowRect(menu, &menuRect);
  EXPECT_NEAR(menuRect.left, pointer.x, 2) << "the menu opens at the pointer";
  EXPECT_NEAR(menuRect.top, pointer.y, 2);
  Click({menuRect.left + 20, menuRect.top + 10});

  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] { return (box = FindTopLevelWindow(program_->ProcessId(), L"#32770", nullptr, true)); },
      kWindowTimeoutMs))
      << "no message box";
  EXPECT_EQ(WindowText(box), L"Tarnwick idle");
  std::wstring text;
  for (HWND label : ChildrenOfClass(box, L"Static")) {
    const std::wstring labelText = WindowText(label);
    if (labelText.find(L"website-[") != std::wstring::npos) text = labelText;
  }
  Lines lines;
  for (size_t start = 0;;) {
    const size_t end = text.find(L'\r', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 8u) << "text: " << testing::PrintToString(text);
  EXPECT_EQ(lines[0], L"Tarnwick idle");
  EXPECT_EQ(lines[3], std::wstring(L"website-[") + kWebPageAddress + L"]");
  EXPECT_EQ(text.find(L'\n'), std::wstring::npos);

  const std::vector<HWND> buttons = ChildrenOfClass(box, L"Button");
  ASSERT_EQ(buttons.size(), 1u);
  RECT okRect = {};
  GetWindowRect(buttons[0], &okRect);
  Click({(okRect.left + okRect.right) / 2, (okRect.top + okRect.bottom) / 2});
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, kWindowTimeoutMs));
  ExpectNewLines({});
  EXPECT_TRUE(IsWindowVisible(main_));
}

TEST_F(FileMenu, WebsiteOnlyClosesTheMenu) {
  ChooseWithKeys(FileMenuEntry::kWebsite);
  ExpectNewLines({});
  EXPECT_TRUE(IsWindowVisible(main_));
  EXPECT_TRUE(program_->Running());
}

// Closing the menu without a choice runs nothing, and FILE opens it again.
TEST_F(FileMenu, AClickOffTheMenuOrEscapeClosesItWithoutACommand) {
  ASSERT_NE(OpenFileMenu(), nullptr) << "the file menu did not open";
  Click({5, 5});  // bare desktop
  EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, 3000)) << "a click off it";
  ASSERT_NE(OpenFileMenu(), nullptr) << "the file menu did not open a second time";
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, 3000)) << "Escape";
  ExpectNewLines({});
  EXPECT_TRUE(IsWindowVisible(main_));
}

TEST_F(FileMenu, AdvertisePostsFourLines) {
  ChooseWithKeys(FileMenuEntry::kAdvertise);
  ExpectNewLines({BannerLine(), LoginLine(kFirstHandle, kScreenName), OfferLine(), ClickHereLine()});
}

// Exit is chosen with the right button on the last entry.
TEST_F(FileMenu, ExitPostsTwoLinesAndEndsTheProcess) {
  const HWND menu = OpenFileMenu();
  ASSERT_NE(menu, nullptr) << "the file menu did not open";
  RECT menuRect = {};
  GetWindowRect(menu, &menuRect);
  Click({menuRect.left + 20, menuRect.bottom - 10}, Button::kRight);
  ASSERT_TRUE(client_->WaitForTranscript(seenLines_ + 2, kLineTimeoutMs));
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_TRUE(program_->WaitForExit(5000, &exitCode)) << "still running after its last line";
  EXPECT_EQ(exitCode, 0u);
  ExpectNewLines({BannerLine(), LogoutLine(kFirstHandle, kScreenName)});
}

// Once the menu has closed, the main window takes the keys again: Alt+F4
// with no click in between is the exit.
struct CloseAfterMenuCase {
  const char* name;
  bool escape;  // closed with Escape; otherwise "website" chosen with the keyboard
  friend void PrintTo(const CloseAfterMenuCase& c, std::ostream* out) { *out << c.name; }
};

class AltF4AfterTheMenu : public ProgramTest,
                          public ::testing::WithParamInterface<CloseAfterMenuCase> {};

TEST_P(AltF4AfterTheMenu, IsTheExitCommand) {
  if (GetParam().escape) {
    ASSERT_NE(OpenFileMenu(), nullptr) << "the file menu did not open";  // and takes keys
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, kWindowTimeoutMs));
  } else {
    ChooseWithKeys(FileMenuEntry::kWebsite);
  }
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main_; }, kWindowTimeoutMs))
      << "the main window is not active again";
  PressKeyWith(VK_MENU, VK_F4);
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_TRUE(program_->WaitForExit(kLineTimeoutMs, &exitCode)) << "still running";
  EXPECT_EQ(exitCode, 0u);
  ExpectNewLines({BannerLine(), LogoutLine(kFirstHandle, kScreenName)});
}

INSTANTIATE_TEST_SUITE_P(
    Menu, AltF4AfterTheMenu,
    ::testing::Values(CloseAfterMenuCase{"ChoiceWithTheKeyboard", false},
                      CloseAfterMenuCase{"Escape", true}),
    [](const ::testing::TestParamInfo<CloseAfterMenuCase>& info) {
      return std::string(info.param.name);
    });

// --- The handle and reason dialogs ------------------------------------------

struct DialogCase {
  const char* name;
  FileMenuEntry entry;
  Place textBox;  // on the dialog the entry opens
  Place ok;
  const wchar_t* typed;
  bool setsHandle;
  friend void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }
};

class ProgramDialogTest : public ProgramTest, public ::testing::WithParamInterface<DialogCase> {
 protected:
  // Opens the dialog, which takes the main window's place, and types the
  // case's text into it.
  HWND OpenDialogAndType() {
    const DialogCase& c = GetParam();
    ChooseWithKeys(c.entry);
    const HWND dialog = WaitForForm(c.textBox.form);
    if (!dialog) return nullptr;
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main_); }, kWindowTimeoutMs));
    EXPECT_NE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    ClickPlace(dialog, c.textBox);
    PressKey(VK_END);
    for (int i = 0; i < 20; ++i) PressKey(VK_BACK);
    TypeText(c.typed);
    const std::vector<HWND> boxes = ChildrenOfClass(dialog, L"Edit");
    EXPECT_EQ(boxes.size(), 1u);
    if (boxes.size() == 1) {
      EXPECT_TRUE(WaitUntil([&] { return WindowText(boxes[0]) == c.typed; }, 3000))
          << "the box holds " << testing::PrintToString(WindowText(boxes[0]));
    }
    return dialog;
  }

  // The main window is back in the dialog's place, and the next START
  // carries what was typed.
  void ExpectTheMainWindowBackWithTheText(HWND dialog) {
    const DialogCase& c = GetParam();
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) && !IsWindowVisible(dialog); },
                          kWindowTimeoutMs));
    ClickOnMain(places::kStart);
    const std::wstring handle = c.setsHandle ? c.typed : kFirstHandle;
    const std::wstring reason = c.setsHandle ? kFirstReason : c.typed;
    ExpectNewLines({IdleOnLine(handle), ReasonLine(reason)});
  }
};

TEST_P(ProgramDialogTest, TypedTextReachesTheNextStart) {
  const HWND dialog = OpenDialogAndType();
  ASSERT_NE(dialog, nullptr) << "no dialog";
  ExpectNewLines({});  // typing posts nothing
  ClickPlace(dialog, GetParam().ok);
  ExpectTheMainWindowBackWithTheText(dialog);
}

// Closing the dialog is its OK.
TEST_P(ProgramDialogTest, AltF4IsItsOk) {
  const HWND dialog = OpenDialogAndType();
  ASSERT_NE(dialog, nullptr) << "no dialog";
  PressKeyWith(VK_MENU, VK_F4);
  ExpectTheMainWindowBackWithTheText(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ProgramDialogTest,
    ::testing::Values(
        DialogCase{"SetHandle", FileMenuEntry::kSetHandle, places::kHandleText,
                   places::kHandleOk, L"Zed9", true},
        DialogCase{"SetReason", FileMenuEntry::kSetReason, places::kReasonText,
                   places::kReasonOk, L"Lunch break", false}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_test
