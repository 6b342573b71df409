#include "program_windows.h"

#include "desktop_input.h"
#include "screenshot.h"
#include "wait.h"
#include "window_lookup.h"

namespace win_test {
namespace {

constexpr wchar_t kMenuClassName[] = L"#32768";

bool HasClientSize(HWND window, SIZE size) {
  const SIZE client = ClientSize(window);
  return client.cx == size.cx && client.cy == size.cy;
}

}  // namespace

std::vector<HWND> VisibleForms(DWORD processId) {
  return TopLevelWindows(processId, kFormClassName, nullptr, true);
}

HWND FindForm(ProgramForm form, DWORD processId) {
  if (form == ProgramForm::kMain) {
    return FindTopLevelWindow(processId, kFormClassName, kMainWindowTitle, true);
  }
  for (HWND window : VisibleForms(processId)) {
    if (HasClientSize(window, ClientSizePx(form))) return window;
  }
  return nullptr;
}

HWND WaitForForm(ProgramForm form, DWORD processId, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindForm(form, processId)) != nullptr; }, timeoutMs);
  return found;
}

void ClickPlace(HWND form, const Place& place, Button button) {
  const POINT centre = place.CentrePx();
  Click(ScreenPoint(form, centre.x, centre.y), button);
}

bool FileMenuEntryNamed(const std::string& name, FileMenuEntry* entry) {
  struct Named {
    const char* name;
    FileMenuEntry entry;
  };
  static constexpr Named kNamed[] = {
      {"about", FileMenuEntry::kAbout},          {"advertise", FileMenuEntry::kAdvertise},
      {"website", FileMenuEntry::kWebsite},      {"set handle", FileMenuEntry::kSetHandle},
      {"set reason", FileMenuEntry::kSetReason}, {"auto away", FileMenuEntry::kAutoAway},
      {"exit", FileMenuEntry::kExit},
  };
  for (const Named& named : kNamed) {
    if (name == named.name) {
      *entry = named.entry;
      return true;
    }
  }
  return false;
}

HWND OpenMenu(DWORD processId) {
  return FindTopLevelWindow(processId, kMenuClassName, nullptr, true);
}

// A click that comes while the window still takes in the end of a drag can be
// lost under a busy Wine; FILE is clicked again when no menu came of it. The
// menu is returned once it has finished opening: its loop runs and takes
// keys and clicks.
HWND OpenFileMenu(HWND mainWindow, DWORD processId) {
  constexpr int kClicks = 3;
  HWND menu = nullptr;
  for (int i = 0; i < kClicks && menu == nullptr; ++i) {
    ClickPlace(mainWindow, places::kFile);
    WaitUntil([&] { return (menu = OpenMenu(processId)) != nullptr && InMenuLoop(menu); },
              kWindowTimeoutMs / kClicks);
    if (menu && !InMenuLoop(menu)) menu = nullptr;
  }
  return menu;
}

namespace {

// Wine can lose a key, and a late focus change can shut the menu: both look
// alike from outside (the menu gone, nothing chosen). So each Down is watched
// on screen, and one that moved nothing is pressed again.
constexpr DWORD kKeySeenMs = 5000;
constexpr int kPressesPerMove = 3;
constexpr int kMenuTries = 3;

bool IsSelectionColour(unsigned rgb) {
  for (const int index : {COLOR_HIGHLIGHT, COLOR_MENUHILIGHT}) {
    const COLORREF bgr = GetSysColor(index);
    const unsigned asRgb = (GetRValue(bgr) << 16u) | (GetGValue(bgr) << 8u) | GetBValue(bgr);
    if (rgb == asRgb) return true;
  }
  return false;
}

}  // namespace

// The highlighted entry is filled with the selection colour edge to edge.
int MenuHighlightRow(HWND menu) {
  const Screenshot shot = CaptureClient(menu);
  if (shot.widthPx < 8) return -1;
  for (int y = 0; y < shot.heightPx; ++y) {
    if (IsSelectionColour(shot.At(3, y)) && IsSelectionColour(shot.At(shot.widthPx - 4, y))) return y;
  }
  return -1;
}

bool PressDownInMenu(HWND menu, int downs) {
  int row = MenuHighlightRow(menu);
  for (int i = 0; i < downs; ++i) {
    const int before = row;
    bool moved = false;
    for (int press = 0; press < kPressesPerMove && !moved && IsWindow(menu); ++press) {
      PressKey(VK_DOWN);
      moved = WaitUntil(
          [&] { return IsWindow(menu) && (row = MenuHighlightRow(menu)) != before && row != -1; },
          kKeySeenMs);
    }
    if (!moved) return false;
  }
  return true;
}

bool ChooseFromFileMenu(HWND mainWindow, FileMenuEntry entry, DWORD processId) {
  for (int i = 0; i < kMenuTries; ++i) {
    const HWND menu = OpenFileMenu(mainWindow, processId);
    if (!menu) return false;
    // Opened with the mouse, no entry is highlighted: the first Down reaches
    // the first entry.
    if (MenuHighlightRow(menu) == -1 && PressDownInMenu(menu, static_cast<int>(entry) + 1)) {
      PressKey(VK_RETURN);
      return WaitUntil([&] { return OpenMenu(processId) == nullptr; }, kWindowTimeoutMs);
    }
    if (OpenMenu(processId)) PressKey(VK_ESCAPE);
    WaitUntil([&] { return OpenMenu(processId) == nullptr; }, kWindowTimeoutMs);
  }
  return false;
}

bool ChooseFromAutoAwayMenu(HWND mainWindow, WORD entryKey, DWORD processId) {
  constexpr DWORD kSubmenuTimeoutMs = 5000;
  for (int i = 0; i < kMenuTries; ++i) {
    if (!OpenFileMenu(mainWindow, processId)) return false;
    PressKey('U');
    if (WaitUntil([&] { return TopLevelWindows(processId, kMenuClassName, nullptr, true).size() == 2; },
                  kSubmenuTimeoutMs)) {
      PressKey(entryKey);
      return WaitUntil([&] { return OpenMenu(processId) == nullptr; }, kWindowTimeoutMs);
    }
    for (int k = 0; k < 2 && OpenMenu(processId); ++k) PressKey(VK_ESCAPE);
    WaitUntil([&] { return OpenMenu(processId) == nullptr; }, kWindowTimeoutMs);
  }
  return false;
}

}  // namespace win_test
