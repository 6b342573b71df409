#include "program_windows.h"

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
      {"set reason", FileMenuEntry::kSetReason}, {"exit", FileMenuEntry::kExit},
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

// No entry is highlighted when the menu opens: the first Down reaches the
// first entry.
bool ChooseFromFileMenu(HWND mainWindow, FileMenuEntry entry, DWORD processId) {
  if (!OpenFileMenu(mainWindow, processId)) return false;
  for (int i = 0; i <= static_cast<int>(entry); ++i) PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  return WaitUntil([&] { return OpenMenu(processId) == nullptr; }, kWindowTimeoutMs);
}

}  // namespace win_test
