// Drives Tarnwick.exe from outside for the demo script, with the helpers the
// Windows tests use: each command waits for its condition instead of
// sleeping, and clicks where the forms' layout puts the labels.
#include <windows.h>

#include <shellapi.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chat_client_marks.h"
#include "client_process.h"
#include "program_windows.h"
#include "screenshot.h"
#include "wait.h"
#include "window_lookup.h"

namespace {

using chat_client::kChildClassW;
using chat_client::kFrameClassW;
using chat_client::kMdiClientClassW;
using chat_client::kRichTextClassW;

using namespace win_test;

constexpr char kUsage[] =
    "usage: drive_program COMMAND\n"
    "  wait-chat-client\n"
    "  wait-form main|handle|reason\n"
    "  click PLACE [left|right|middle]     PLACE: FILE START counter STOP title OK text\n"
    "  choose ENTRY                        ENTRY: about advertise website 'set handle'\n"
    "                                             'set reason' exit\n"
    "  wait-lines COUNT TRANSCRIPT [SECONDS]\n"
    "  screenshot main|handle|reason|room FILE.bmp\n"
    "Exits with 0 when done, 1 when the condition did not come, 2 on bad usage.\n";

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "drive_program: %s\n", why.c_str());
  return kFailed;
}

bool FormNamed(const std::string& name, ProgramForm* form) {
  if (name == "main") *form = ProgramForm::kMain;
  else if (name == "handle") *form = ProgramForm::kHandleDialog;
  else if (name == "reason") *form = ProgramForm::kReasonDialog;
  else return false;
  return true;
}

bool ButtonNamed(const std::string& name, Button* button) {
  if (name == "left") *button = Button::kLeft;
  else if (name == "right") *button = Button::kRight;
  else if (name == "middle") *button = Button::kMiddle;
  else return false;
  return true;
}

// Complete lines so far; a line is complete once its newline is written.
size_t TranscriptLines(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  size_t lines = 0;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
    for (DWORD i = 0; i < got; ++i) lines += buffer[i] == '\n';
  }
  CloseHandle(file);
  return lines;
}

int WaitForChatClient() {
  const bool ready = WaitUntil(
      [] {
        const HWND frame = FindTopLevelWindow(0, kFrameClassW, nullptr, true);
        return frame && GetPropW(frame, simclient::kReadyProperty) != nullptr;
      },
      kWindowTimeoutMs);
  return ready ? kDone : Fail("the chat client did not get ready");
}

int WaitForFormCommand(const std::string& formName) {
  ProgramForm form;
  if (!FormNamed(formName, &form)) return kBadUsage;
  return WaitForForm(form) ? kDone : Fail("no " + formName + " window showed");
}

// The place is looked up on whichever of the program's forms shows.
int ClickCommand(const std::string& placeName, const std::string& buttonName) {
  Button button;
  if (!ButtonNamed(buttonName, &button)) return kBadUsage;
  for (ProgramForm form :
       {ProgramForm::kMain, ProgramForm::kHandleDialog, ProgramForm::kReasonDialog}) {
    Place place;
    const HWND window = FindForm(form);
    if (window && PlaceNamed(form, placeName, &place)) {
      ClickPlace(window, place, button);
      return kDone;
    }
  }
  return Fail("no shown form has a place named " + placeName);
}

int ChooseCommand(const std::string& entryName) {
  FileMenuEntry entry;
  if (!FileMenuEntryNamed(entryName, &entry)) return kBadUsage;
  const HWND main = FindForm(ProgramForm::kMain);
  if (!main) return Fail("the main window does not show");
  return ChooseFromFileMenu(main, entry) ? kDone : Fail("the file menu did not open and close");
}

int WaitForLinesCommand(const std::wstring& count, const std::wstring& path,
                        const std::wstring& seconds) {
  const size_t wanted = std::wcstoul(count.c_str(), nullptr, 10);
  const DWORD timeoutMs =
      seconds.empty() ? kWindowTimeoutMs : std::wcstoul(seconds.c_str(), nullptr, 10) * 1000;
  if (WaitUntil([&] { return TranscriptLines(path) >= wanted; }, timeoutMs)) return kDone;
  return Fail("the room has " + std::to_string(TranscriptLines(path)) + " lines, not " +
              std::to_string(wanted));
}

// The simulated client's first chat room, once it shows every line it took.
HWND WaitForRoomAtRest() {
  HWND room = nullptr;
  const bool atRest = WaitUntil(
      [&] {
        const HWND frame = FindTopLevelWindow(0, kFrameClassW, nullptr, true);
        const HWND mdi = frame ? FindWindowExW(frame, nullptr, kMdiClientClassW, nullptr) : nullptr;
        for (HWND child : mdi ? ChildrenOfClass(mdi, kChildClassW) : std::vector<HWND>{}) {
          const HWND transcript = FindWindowExW(child, nullptr, kRichTextClassW, nullptr);
          if (!transcript) continue;
          room = child;
          return GetPropW(transcript, simclient::kRedrawOffProperty) == nullptr;
        }
        return false;
      },
      kWindowTimeoutMs);
  return atRest ? room : nullptr;
}

// The room as it shows on screen: painted now, then captured until two
// captures agree, so the picture is not taken halfway through a repaint.
int ScreenshotRoomCommand(const std::wstring& path) {
  const HWND room = WaitForRoomAtRest();
  if (!room) return Fail("no chat room shows its lines");
  RedrawWindow(room, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Screenshot shot;
  CaptureSettled(room, &shot, kWindowTimeoutMs);
  return SaveBmp(shot, path) ? kDone : Fail("cannot write " + Narrow(path));
}

int ScreenshotCommand(const std::string& formName, const std::wstring& path) {
  if (formName == "room") return ScreenshotRoomCommand(path);
  ProgramForm form;
  if (!FormNamed(formName, &form)) return kBadUsage;
  const HWND window = FindForm(form);
  if (!window) return Fail("no " + formName + " window shows");
  return SaveBmp(CaptureClient(window), path) ? kDone : Fail("cannot write " + Narrow(path));
}

int Run(const std::vector<std::wstring>& args) {
  const auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::wstring(); };
  const std::string command = Narrow(arg(0));
  if (command == "wait-chat-client") return WaitForChatClient();
  if (command == "wait-form") return WaitForFormCommand(Narrow(arg(1)));
  if (command == "click") {
    return ClickCommand(Narrow(arg(1)), args.size() > 2 ? Narrow(arg(2)) : "left");
  }
  if (command == "choose") return ChooseCommand(Narrow(arg(1)));
  if (command == "wait-lines" && args.size() >= 3) return WaitForLinesCommand(arg(1), arg(2), arg(3));
  if (command == "screenshot" && args.size() >= 3) return ScreenshotCommand(Narrow(arg(1)), arg(2));
  return kBadUsage;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args(argv + (count > 0 ? 1 : 0), argv + count);
  LocalFree(argv);
  const int result = Run(args);
  if (result == kBadUsage) std::fputs(kUsage, stderr);
  return result;
}
