// The file menu and its "auto away" submenu as the real program shows them:
// every entry in its place, the separators, the submenu's arrow and the
// check marks. Windows lets another process read a menu's entries from the
// menu's handle, but Wine keeps a menu inside its own process and its
// accessible object lists no entries; so the test draws a menu of the
// entries it expects, in its own process with the same system, and compares
// the two pictures pixel for pixel.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "program_test_fixture.h"

namespace program_test {
namespace {

constexpr wchar_t kMenuClass[] = L"#32768";
constexpr DWORD kSettledMs = 300;  // a picture unchanged that long is drawn

// One entry of an expected menu; the caption "-" makes a separator.
struct Row {
  const wchar_t* caption;
  bool checked = false;
  bool radio = false;
  std::vector<Row> submenu = {};
};

std::vector<Row> AutoAwayRows(int idleMinutes, bool onLock) {
  const auto idle = [idleMinutes](const wchar_t* caption, int minutes) {
    return Row{caption, minutes == idleMinutes, true};
  };
  return {idle(L"&off", 0),
          idle(L"after &5 minutes idle", 5),
          idle(L"after 1&0 minutes idle", 10),
          idle(L"after &15 minutes idle", 15),
          idle(L"after &30 minutes idle", 30),
          {L"-"},
          {L"&when the screen locks", onLock}};
}

std::vector<Row> FileRows(int idleMinutes, bool onLock) {
  return {{L"&about"},      {L"&advertise"},  {L"&website"},
          {L"-"},           {L"&set handle"}, {L"&set reason"},
          {L"a&uto away", false, false, AutoAwayRows(idleMinutes, onLock)},
          {L"-"},           {L"&exit"}};
}

HMENU BuildMenu(const std::vector<Row>& rows) {
  const HMENU menu = CreatePopupMenu();
  UINT id = 1;
  for (const Row& row : rows) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    if (std::wstring(row.caption) == L"-") {
      item.fMask = MIIM_FTYPE;
      item.fType = MFT_SEPARATOR;
    } else {
      item.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_ID;
      item.fType = row.radio ? MFT_RADIOCHECK : 0;
      item.fState = row.checked ? MFS_CHECKED : 0;
      item.wID = id++;
      item.dwTypeData = const_cast<wchar_t*>(row.caption);
      if (!row.submenu.empty()) {
        item.fMask |= MIIM_SUBMENU;
        item.hSubMenu = BuildMenu(row.submenu);
      }
    }
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
  }
  return menu;
}

// The client pixels of a menu window once they have stopped changing (Wine
// puts a window's drawing on the screen a moment after it is made).
bool SettledPicture(HWND menu, Screenshot* shot) {
  Screenshot last = CaptureClient(menu);
  double since = NowSeconds();
  return WaitUntil(
      [&] {
        if (!IsWindow(menu)) return false;
        const Screenshot now = CaptureClient(menu);
        if (now.pixels != last.pixels || now.widthPx != last.widthPx) {
          last = now;
          since = NowSeconds();
          return false;
        }
        *shot = now;
        return (NowSeconds() - since) * 1000 >= kSettledMs;
      },
      kWindowTimeoutMs);
}

// The process's open menus, the first opened last.
std::vector<HWND> Menus(DWORD processId) {
  return TopLevelWindows(processId, kMenuClass, nullptr, true);
}

// The file menu and its submenu as expected, shown by this test on a thread
// of its own at the pointer, the submenu opened with its access key as the
// user opens it: the pictures of both.
struct ExpectedPictures {
  Screenshot file;
  Screenshot submenu;
};

bool DrawExpected(const std::vector<Row>& rows, ExpectedPictures* pictures) {
  const DWORD self = GetCurrentProcessId();
  HWND owner = nullptr;
  std::thread menuThread([&] {
    const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                        nullptr, nullptr, nullptr, nullptr);
    const HMENU menu = BuildMenu(rows);
    POINT at = {};
    GetCursorPos(&at);
    owner = window;
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, at.x, at.y, window,
                     nullptr);
    DestroyMenu(menu);
    DestroyWindow(window);
  });
  bool drawn = false;
  HWND file = nullptr;
  if (WaitUntil([&] { return Menus(self).size() == 1 && InMenuLoop(file = Menus(self)[0]); },
                kWindowTimeoutMs) &&
      SettledPicture(file, &pictures->file)) {
    PostMessageW(file, WM_CHAR, L'u', 0);
    HWND submenu = nullptr;
    drawn = WaitUntil([&] { return Menus(self).size() == 2; }, kWindowTimeoutMs) &&
            (submenu = Menus(self)[0]) != file &&
            WaitUntil([&] { return MenuHighlightRow(submenu) != -1; }, kWindowTimeoutMs) &&
            SettledPicture(submenu, &pictures->submenu);
  }
  // The menu's loop ends on the owner's cancel, however far it got.
  while (!WaitUntil([&] { return Menus(self).empty(); }, 500)) {
    if (owner) PostMessageW(owner, WM_CANCELMODE, 0, 0);
  }
  menuThread.join();
  return drawn;
}

bool SamePicture(const Screenshot& a, const Screenshot& b) {
  return a.widthPx == b.widthPx && a.heightPx == b.heightPx && a.pixels == b.pixels;
}

// The first pixel row that differs, for the message; -1 for none.
int FirstDifferentRow(const Screenshot& a, const Screenshot& b) {
  if (a.widthPx != b.widthPx) return 0;
  for (int y = 0; y < a.heightPx && y < b.heightPx; ++y) {
    for (int x = 0; x < a.widthPx; ++x) {
      if (a.At(x, y) != b.At(x, y)) return y;
    }
  }
  return a.heightPx == b.heightPx ? -1 : std::min(a.heightPx, b.heightPx);
}

class ProgramAutoAwayMenuTest : public ProgramTest {
 protected:
  // Opens FILE with a click and the submenu with its access key, then
  // waits for the program's menus to look as expected; saves both pictures
  // when they do not.
  void ExpectMenusLike(const ExpectedPictures& expected, const std::wstring& name) {
    HWND file = nullptr;
    for (int i = 0; i < 3 && !file; ++i) {
      file = OpenFileMenu();
      ASSERT_NE(file, nullptr) << "the file menu did not open";
      Screenshot seen;
      const bool same = WaitUntil(
          [&] { return SamePicture(seen = CaptureClient(file), expected.file); }, kLineTimeoutMs);
      EXPECT_TRUE(same) << name << ": the file menu differs from row "
                        << FirstDifferentRow(seen, expected.file) << " on";
      if (!same) Save(seen, expected.file, name + L"_file");
      PressKey('U');
      HWND submenu = nullptr;
      if (!WaitUntil(
              [&] {
                const std::vector<HWND> menus = OpenMenus();
                submenu = menus.size() == 2 && menus[0] != file ? menus[0] : nullptr;
                return submenu != nullptr;
              },
              kWindowTimeoutMs)) {
        // A key Wine lost: close what is open and try again.
        for (int k = 0; k < 2 && OpenMenu(); ++k) PressKey(VK_ESCAPE);
        WaitUntil([&] { return OpenMenu() == nullptr; }, kWindowTimeoutMs);
        file = nullptr;
        continue;
      }
      const bool subSame = WaitUntil(
          [&] { return SamePicture(seen = CaptureClient(submenu), expected.submenu); },
          kLineTimeoutMs);
      EXPECT_TRUE(subSame) << name << ": the submenu differs from row "
                           << FirstDifferentRow(seen, expected.submenu) << " on";
      if (!subSame) Save(seen, expected.submenu, name + L"_submenu");
    }
    ASSERT_NE(file, nullptr) << "the submenu did not open";
    for (int k = 0; k < 2 && OpenMenu(); ++k) PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return OpenMenu() == nullptr; }, kWindowTimeoutMs));
  }

  std::vector<HWND> OpenMenus() const { return Menus(program_->ProcessId()); }

  static void Save(const Screenshot& seen, const Screenshot& expected, const std::wstring& name) {
    SaveBmp(seen, ScreenshotPath(L"menu_" + name + L"_seen.bmp"));
    SaveBmp(expected, ScreenshotPath(L"menu_" + name + L"_expected.bmp"));
  }
};

// At start-up "off" is checked and the lock's entry not; after "after 5
// minutes idle" is chosen with the keys, that one is checked instead.
TEST_F(ProgramAutoAwayMenuTest, EntriesAndCheckMarksAsTheUserSeesThem) {
  ExpectedPictures atStart;
  ExpectedPictures fiveMinutes;
  ASSERT_TRUE(DrawExpected(FileRows(0, false), &atStart)) << "the test's own menu did not show";
  ASSERT_TRUE(DrawExpected(FileRows(5, false), &fiveMinutes)) << "the test's own menu did not show";
  if (SamePicture(atStart.submenu, fiveMinutes.submenu)) {
    GTEST_SKIP() << "this system draws no radio marks in menus: the pictures cannot tell them";
  }

  ExpectMenusLike(atStart, L"at_start");
  ExpectNewLines({});

  ASSERT_TRUE(ChooseFromAutoAwayMenu(main_, '5', program_->ProcessId()))
      << "the submenu did not open and close";
  ExpectMenusLike(fiveMinutes, L"after_5");
  ExpectNewLines({});
}

}  // namespace
}  // namespace program_test
