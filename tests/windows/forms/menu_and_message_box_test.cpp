// The popup menu and the message box, driven by real input or by a timer
// while this thread is inside their loops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "forms_test_fixture.h"

namespace forms_test {
namespace {

// --- Popup menu -------------------------------------------------------------

HWND OpenMenuWindow() { return FindWindowW(L"#32768", nullptr); }

bool WaitForMenu(bool open, DWORD timeoutMs) {
  return WaitUntil(
      [open] {
        const HWND menu = OpenMenuWindow();
        return (menu && IsWindowVisible(menu)) == open;
      },
      timeoutMs);
}

struct MenuCase {
  const char* name;
  bool visibleMainForm;  // the owner itself is always hidden
  std::function<void()> act;  // on the input thread, with the menu open
  std::vector<std::string> expected;
};

class PopupMenuTest : public FormsTest {
 protected:
  // The user's action runs on a second thread while this one is inside the
  // menu. Should the menu not close, the thread cancels it.
  std::vector<std::string> OpenMenu(const MenuCase& menuCase) {
    std::vector<std::string> events;
    std::unique_ptr<FormWindow> mainForm;
    if (menuCase.visibleMainForm) mainForm = ShowForm(Design(227, 46));
    auto owner = engine_.CreateForm(Design(10, 10, L"menu owner"));
    const std::vector<forms::MenuEntry> entries = {
        {L"&First", [&] { events.push_back("first"); }},
        {L"-", nullptr},
        {L"&Second",
         [&] {
           engine_.DispatchPendingEvents();  // handlers may pump
           events.push_back("second");
         }},
        {L"&Quiet", nullptr},
    };
    forms_test::MoveMouse({300, 300});
    PumpFor(0.1);
    bool rescued = false;
    std::thread user([&] {
      if (!WaitForMenu(true, 3000)) return;
      // The menu takes input once its loop runs.
      const auto inLoop = [] {
        const HWND menu = OpenMenuWindow();
        return menu && win_test::InMenuLoop(menu);
      };
      if (!WaitUntil(inLoop, 3000)) return;
      menuCase.act();
      if (!WaitForMenu(false, 3000)) {
        rescued = true;
        PostMessageW(Hwnd(*owner), WM_CANCELMODE, 0, 0);
      }
    });
    engine_.PopupMenu(*owner, entries);
    events.push_back("returned");
    // The menu makes its hidden owner active; the form active before it is again.
    if (mainForm) {
      EXPECT_EQ(GetForegroundWindow(), Hwnd(*mainForm)) << "not active again";
    }
    user.join();
    EXPECT_FALSE(rescued) << "the menu stayed open";
    EXPECT_FALSE(OpenMenuWindow() && IsWindowVisible(OpenMenuWindow()));
    return events;
  }
};

RECT MenuRect() {
  RECT rect = {};
  GetWindowRect(OpenMenuWindow(), &rect);
  return rect;
}

TEST_F(PopupMenuTest, RunsTheChosenEntryBeforeReturning) {
  const auto keys = [](std::vector<WORD> sequence) {
    return [sequence] {
      // The menu's loop takes the keys from its queue in turn.
      for (WORD key : sequence) forms_test::PressKey(key);
    };
  };
  const auto clickFirstEntry = [](Button button) {
    return [button] {
      const RECT menu = MenuRect();
      Click({menu.left + 20, menu.top + 10}, button);
    };
  };
  const std::vector<MenuCase> cases = {
      {"keys past the separator", false, keys({VK_DOWN, VK_DOWN, VK_RETURN}),
       {"second", "returned"}},
      {"access key", false, keys({'F'}), {"first", "returned"}},
      {"entry without handler", false, keys({'Q'}), {"returned"}},
      {"escape", false, keys({VK_ESCAPE}), {"returned"}},
      {"left click on entry", false, clickFirstEntry(Button::kLeft), {"first", "returned"}},
      {"right click on entry", false, clickFirstEntry(Button::kRight), {"first", "returned"}},
      {"click outside", false,
       [] { Click({MenuRect().right + 150, MenuRect().bottom + 150}, Button::kLeft); },
       {"returned"}},
      {"keys beside a shown form", true, keys({VK_DOWN, VK_RETURN}), {"first", "returned"}},
      {"click outside onto a shown form", true,
       [] { Click({MenuRect().left - 200, MenuRect().top - 200}, Button::kLeft); },
       {"returned"}},
  };
  for (const MenuCase& menuCase : cases) {
    SCOPED_TRACE(menuCase.name);
    EXPECT_EQ(OpenMenu(menuCase), menuCase.expected);
  }
}

// --- Message box ------------------------------------------------------------

struct SeenBox {
  HWND owner = nullptr;
  std::wstring text;
  int textHeightPx = 0;
};

// Opens a message box and dismisses it from a timer of the shown form, the
// way a user's OK would.
class MessageBoxTest : public FormsTest {
 protected:
  SeenBox ShowAndDismiss(const std::wstring& text, const wchar_t* shotName) {
    static constexpr int kStaticTextId = 0xFFFF;
    SeenBox seen;
    bool closed = false;
    FormDesign design = Design(227, 46);
    design.timers.push_back({100, true, [&] {
      const HWND box = forms_test::FindOwnWindow(L"#32770", L"Box title");
      if (!box || closed) return;
      closed = true;
      seen.owner = GetWindow(box, GW_OWNER);
      const HWND label = GetDlgItem(box, kStaticTextId);
      wchar_t buffer[256] = {};
      GetWindowTextW(label, buffer, 256);
      seen.text = buffer;
      RECT labelRect = {};
      GetWindowRect(label, &labelRect);
      seen.textHeightPx = labelRect.bottom - labelRect.top;
      forms_test::SaveBmp(forms_test::TakeSnapshot(box), forms_test::ScreenshotPath(shotName));
      SendMessageW(box, WM_COMMAND, IDOK, 0);
    }});
    auto form = ShowForm(design);
    engine_.ShowMessageBox(text, L"Box title");
    EXPECT_TRUE(closed);
    EXPECT_EQ(seen.owner, Hwnd(*form));
    return seen;
  }
};

TEST_F(MessageBoxTest, ReturnsWhenDismissedWithCarriageReturnsAsLineBreaks) {
  const std::wstring lines = L"Line one\rLine two\rLine three";
  const SeenBox threeLines = ShowAndDismiss(lines, L"forms_win32_message_box.bmp");
  EXPECT_EQ(threeLines.text, lines);
  const SeenBox oneLine = ShowAndDismiss(L"Line one Line two Line three",
                                         L"forms_win32_message_box_one_line.bmp");
  EXPECT_GE(threeLines.textHeightPx, 2 * oneLine.textHeightPx)
      << threeLines.textHeightPx << " vs " << oneLine.textHeightPx;
}

}  // namespace
}  // namespace forms_test
