// simclient.exe: a simulated chat client with the window tree that the
// automation expects of the real one. See README.md beside this file.
#include <windows.h>
#include <richedit.h>
#include <shellapi.h>

#include <cstddef>
#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chat_client_marks.h"
#include "chat_markup.h"
#include "code_page_text.h"
#include "room_view.h"
#include "window_marks.h"

namespace {

using chat_client::kChildClassW;
using chat_client::kFrameClassW;
using chat_client::kIconClassW;
using chat_client::kListClassW;
using chat_client::kRichTextClass;
using chat_client::kRichTextClassW;
using chat_client::kStaticClassW;

constexpr int kIdTranscript = 101;
constexpr int kIdInput = 102;
constexpr int kIdList = 103;
constexpr int kIdIcon = 104;
constexpr int kIdStatic = 105;

struct Options {
  std::optional<std::wstring> screenName;
  std::optional<std::wstring> welcomeTitle;
  int rooms = 1;
  int enters = 1;
  int hangSeconds = 0;
  int hangAfterLines = 0;
  int slowFirstMs = 0;
  int sluggishMs = 0;
  int extraChildren = 0;
  std::optional<std::wstring> pending;
  std::optional<std::wstring> transcriptPath;
};

Options g_options;
HINSTANCE g_instance = nullptr;
HWND g_frame = nullptr;
HWND g_mdiClient = nullptr;
WNDPROC g_richEditProc = nullptr;  // RichEdit20A's procedure (ANSI)
WNDPROC g_listBoxProc = nullptr;
WNDPROC g_buttonProc = nullptr;
WNDPROC g_staticProc = nullptr;
bool g_hangDone = false;
bool g_slowDone = false;
int g_linesTaken = 0;
std::map<HWND, int> g_entersSinceEmptied;

int ToInt(const std::wstring& s) { return static_cast<int>(std::wcstol(s.c_str(), nullptr, 10)); }

void ParseCommandLine() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) return;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (!hasValue) break;
    const std::wstring value = argv[i + 1];
    if (arg == L"--screen-name") g_options.screenName = value;
    else if (arg == L"--welcome-title") g_options.welcomeTitle = value;
    else if (arg == L"--rooms") g_options.rooms = ToInt(value);
    else if (arg == L"--enters") g_options.enters = ToInt(value);
    else if (arg == L"--hang-seconds") g_options.hangSeconds = ToInt(value);
    else if (arg == L"--hang-after-lines") g_options.hangAfterLines = ToInt(value);
    else if (arg == L"--slow-first-ms") g_options.slowFirstMs = ToInt(value);
    else if (arg == L"--sluggish-ms") g_options.sluggishMs = ToInt(value);
    else if (arg == L"--pending") g_options.pending = value;
    else if (arg == L"--extra-children") g_options.extraChildren = ToInt(value);
    else if (arg == L"--transcript") g_options.transcriptPath = value;
    else continue;  // unknown: skip only the option itself
    ++i;
  }
  LocalFree(argv);
}

void AppendToTranscriptFile(int roomNumber, const std::wstring& text) {
  if (!g_options.transcriptPath) return;
  SYSTEMTIME t;
  GetLocalTime(&t);
  wchar_t stamp[64];
  swprintf(stamp, 64, L"%02u:%02u:%02u.%03u\troom%d\t", t.wHour, t.wMinute, t.wSecond,
           t.wMilliseconds, roomNumber);
  std::wstring line = stamp;
  for (wchar_t c : text) {
    if (c == L'\\') line += L"\\\\";
    else if (c == L'\r') line += L"\\r";
    else if (c == L'\n') line += L"\\n";
    else line += c;
  }
  line += L'\n';
  const std::string bytes = simclient::ToCodePage(line, CP_UTF8);
  HANDLE file = CreateFileW(g_options.transcriptPath->c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The control's text as Unicode, whatever the window's character set.
std::wstring RichText(HWND box) {
  GETTEXTLENGTHEX lengthQuery{GTL_NUMCHARS | GTL_PRECISE, 1200};
  const LRESULT length =
      CallWindowProcA(g_richEditProc, box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthQuery), 0);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  GETTEXTEX query{};
  query.cb = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  query.flags = GT_DEFAULT;
  query.codepage = 1200;
  const LRESULT got = CallWindowProcA(g_richEditProc, box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                                      reinterpret_cast<LPARAM>(buffer.data()));
  return std::wstring(buffer.data(), static_cast<size_t>(got > 0 ? got : 0));
}

void SetRichSelectionText(HWND box, const std::wstring& text, bool selectionOnly) {
  SETTEXTEX set{static_cast<DWORD>(selectionOnly ? ST_SELECTION : ST_DEFAULT), 1200};
  CallWindowProcA(g_richEditProc, box, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set),
                  reinterpret_cast<LPARAM>(text.c_str()));
}

// Inserting into a visible rich edit repaints it at once, and Wine re-lays
// out all of it when redraw is turned back on; so redraw stays off while
// lines come in and is turned on by a timer once the room is idle.
constexpr UINT_PTR kRefreshTimer = 1;

// The room shows each line rendered, under the screen name that sent it.
void AppendToTranscriptControl(HWND transcript, const std::wstring& text) {
  const std::wstring speaker = g_options.screenName ? *g_options.screenName : L"Guest";
  if (!GetPropW(transcript, simclient::kRedrawOffProperty)) {
    CallWindowProcA(g_richEditProc, transcript, WM_SETREDRAW, FALSE, 0);
    SetPropW(transcript, simclient::kRedrawOffProperty, reinterpret_cast<HANDLE>(1));
  }
  room_view::Append(transcript, chat_markup::RenderMessage(speaker, text));
  SetTimer(GetParent(transcript), kRefreshTimer, 100, nullptr);
}

void RefreshTranscriptControl(HWND transcript) {
  if (!RemovePropW(transcript, simclient::kRedrawOffProperty)) return;
  CallWindowProcA(g_richEditProc, transcript, WM_SETREDRAW, TRUE, 0);
  CallWindowProcA(g_richEditProc, transcript, EM_SCROLLCARET, 0, 0);
  InvalidateRect(transcript, nullptr, TRUE);
}

void HandleEnter(HWND box) {
  if (!g_hangDone && g_linesTaken >= g_options.hangAfterLines) {
    g_hangDone = true;
    if (g_options.hangSeconds > 0) Sleep(static_cast<DWORD>(g_options.hangSeconds) * 1000);
  }
  if (!IsWindow(box) || g_options.enters <= 0) return;
  const std::wstring text = RichText(box);
  int& count = g_entersSinceEmptied[box];
  if (text.empty()) {
    count = 0;
    return;
  }
  if (++count < g_options.enters) return;
  count = 0;
  HWND room = GetParent(box);
  const int roomNumber = static_cast<int>(GetWindowLongPtrW(room, GWLP_USERDATA));
  if (HWND transcript = GetDlgItem(room, kIdTranscript)) AppendToTranscriptControl(transcript, text);
  AppendToTranscriptFile(roomNumber, text);
  ++g_linesTaken;
  CallWindowProcA(g_richEditProc, box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
}

// "RICHCNTL": an ANSI superclass of RichEdit20A.
// A client busy elsewhere: the first text message the input box gets waits,
// and a sluggish one handles every text message late.
void AnswerSlowly(UINT msg) {
  const bool textMessage =
      msg == WM_GETTEXTLENGTH || msg == WM_GETTEXT || msg == WM_SETTEXT || msg == WM_CHAR;
  if (!textMessage) return;
  if (!g_slowDone && g_options.slowFirstMs > 0) {
    g_slowDone = true;
    Sleep(static_cast<DWORD>(g_options.slowFirstMs));
  }
  if (g_options.sluggishMs > 0) Sleep(static_cast<DWORD>(g_options.sluggishMs));
}

LRESULT CALLBACK RichProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (GetDlgCtrlID(hwnd) == kIdInput) {
    AnswerSlowly(msg);
    switch (msg) {
      case WM_CHAR:
        if (wParam == 13) {
          HandleEnter(hwnd);
          return 0;
        }
        break;
      case WM_KEYDOWN:
        if (wParam == VK_RETURN) return 0;  // TranslateMessage makes the WM_CHAR 13
        break;
      case WM_SETTEXT:
        if (lParam == 0 || *reinterpret_cast<const char*>(lParam) == '\0') g_entersSinceEmptied[hwnd] = 0;
        break;
      case WM_NCDESTROY:
        g_entersSinceEmptied.erase(hwnd);
        break;
    }
  }
  return CallWindowProcA(g_richEditProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ListProc(HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcW(g_listBoxProc, h, m, w, l); }
LRESULT CALLBACK IconProc(HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcW(g_buttonProc, h, m, w, l); }
LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcW(g_staticProc, h, m, w, l); }

bool RegisterSuperclassW(const wchar_t* base, const wchar_t* name, WNDPROC proc, WNDPROC* original) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(nullptr, base, &wc)) return false;
  *original = wc.lpfnWndProc;
  wc.lpfnWndProc = proc;
  wc.hInstance = g_instance;
  wc.lpszClassName = name;
  wc.style &= ~CS_GLOBALCLASS;
  return RegisterClassExW(&wc) != 0;
}

bool RegisterRichCntl() {
  if (!LoadLibraryW(L"riched20.dll")) return false;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExA(nullptr, "RichEdit20A", &wc)) return false;
  g_richEditProc = wc.lpfnWndProc;
  wc.lpfnWndProc = RichProc;
  wc.hInstance = g_instance;
  wc.lpszClassName = kRichTextClass;
  wc.style &= ~CS_GLOBALCLASS;
  return RegisterClassExA(&wc) != 0;
}

void LayoutRoom(HWND room) {
  RECT rc;
  GetClientRect(room, &rc);
  const int w = rc.right, h = rc.bottom, pad = 6, label = 20, input = 26, listWidth = 140;
  auto place = [&](int id, int x, int y, int cx, int cy) {
    if (HWND c = GetDlgItem(room, id)) MoveWindow(c, x, y, cx > 0 ? cx : 0, cy > 0 ? cy : 0, TRUE);
  };
  const int mainWidth = w - listWidth - 3 * pad;
  place(kIdStatic, pad, pad, mainWidth, label);
  place(kIdTranscript, pad, 2 * pad + label, mainWidth, h - 4 * pad - label - input);
  place(kIdInput, pad, h - pad - input, mainWidth, input);
  place(kIdList, 2 * pad + mainWidth, 2 * pad + label, listWidth, h - 4 * pad - label - input);
  place(kIdIcon, 2 * pad + mainWidth, h - pad - input, listWidth, input);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      if (GetDlgItem(hwnd, kIdTranscript)) LayoutRoom(hwnd);
      break;
    case WM_TIMER:
      if (wParam == kRefreshTimer) {
        KillTimer(hwnd, kRefreshTimer);
        if (HWND transcript = GetDlgItem(hwnd, kIdTranscript)) RefreshTranscriptControl(transcript);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == kIdIcon && HIWORD(wParam) == BN_CLICKED) {
        if (HWND box = GetDlgItem(hwnd, kIdInput)) SendMessageW(box, WM_CHAR, 13, 0);
        return 0;
      }
      break;
  }
  return DefMDIChildProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      CLIENTCREATESTRUCT ccs{nullptr, 50000};
      g_mdiClient = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                    WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE,
                                    0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(0xCAC), g_instance, &ccs);
      return g_mdiClient ? 0 : -1;
    }
    case WM_CLOSE:
      // Under Wine, destroying the frame window takes about 2 s (activation
      // moves to another process); ending the loop and the process is instant.
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefFrameProcW(hwnd, g_mdiClient, msg, wParam, lParam);
}

HWND CreateChild(const std::wstring& title, int width, int height) {
  return CreateMDIWindowW(kChildClassW, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                          CW_USEDEFAULT, CW_USEDEFAULT, width, height, g_mdiClient, g_instance, 0);
}

HWND CreateControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int id) {
  return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_instance, nullptr);
}

void CreateRoom(int number) {
  const std::wstring title = L"Lobby " + std::to_wstring(number);
  HWND room = CreateChild(title, 940, 600);
  if (!room) return;
  SetWindowLongPtrW(room, GWLP_USERDATA, number);
  // Child order = creation order: transcript, input, list, icon, static.
  HWND transcript = CreateControl(room, kRichTextClassW, L"",
                                  ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE,
                                  kIdTranscript);
  CallWindowProcA(g_richEditProc, transcript, EM_EXLIMITTEXT, 0, 16 * 1024 * 1024);
  // No word wrap: Wine lays out a long unbroken line with wrapping very slowly
  // (a 40000-character line took 9 s).
  CallWindowProcA(g_richEditProc, transcript, EM_SETTARGETDEVICE, 0, 1);
  room_view::SetUp(transcript);
  HWND input = CreateControl(room, kRichTextClassW, L"", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, kIdInput);
  HWND list = CreateControl(room, kListClassW, L"", LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE,
                            kIdList);
  if (g_options.screenName) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_options.screenName->c_str()));
  CreateControl(room, kIconClassW, L"Send", BS_PUSHBUTTON, 0, kIdIcon);
  CreateControl(room, kStaticClassW, title.c_str(), SS_LEFT, 0, kIdStatic);
  if (g_options.pending && !g_options.pending->empty()) SetRichSelectionText(input, *g_options.pending, false);
  LayoutRoom(room);
  SetFocus(input);
}

void CreateExtra(int number) {
  HWND child = CreateChild(L"Buddy List " + std::to_wstring(number), 240, 160);
  if (!child) return;
  CreateWindowExW(0, kStaticClassW, (L"Not a room " + std::to_wstring(number)).c_str(),
                  WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, 200, 20, child,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdStatic)), g_instance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  g_instance = instance;
  ParseCommandLine();

  if (!RegisterRichCntl()) {
    MessageBoxW(nullptr, L"Cannot register RICHCNTL", L"simclient", MB_ICONERROR);
    return 1;
  }
  RegisterSuperclassW(L"ListBox", kListClassW, ListProc, &g_listBoxProc);
  RegisterSuperclassW(L"Button", kIconClassW, IconProc, &g_buttonProc);
  RegisterSuperclassW(L"Static", kStaticClassW, StaticProc, &g_staticProc);

  WNDCLASSEXW frame{};
  frame.cbSize = sizeof(frame);
  frame.lpfnWndProc = FrameProc;
  frame.hInstance = instance;
  frame.hCursor = LoadCursor(nullptr, IDC_ARROW);
  frame.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  frame.lpszClassName = kFrameClassW;
  RegisterClassExW(&frame);

  WNDCLASSEXW child{};
  child.cbSize = sizeof(child);
  child.lpfnWndProc = ChildProc;
  child.hInstance = instance;
  child.hCursor = LoadCursor(nullptr, IDC_ARROW);
  child.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  child.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  child.lpszClassName = kChildClassW;
  RegisterClassExW(&child);

  g_frame = CreateWindowExW(0, kFrameClassW, L"Simulated chat client", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 1000, 720, nullptr, nullptr, instance, nullptr);
  if (!g_frame) return 1;
  ShowWindow(g_frame, show == SW_HIDE ? SW_SHOWNORMAL : show);
  UpdateWindow(g_frame);

  // Child order of the MDI client, top first: extras (last created first),
  // room 1 .. room N, welcome. A new MDI child is activated and goes on top,
  // so they are created in the reverse order.
  if (g_options.welcomeTitle) CreateChild(*g_options.welcomeTitle, 320, 200);
  else if (g_options.screenName) CreateChild(L"Welcome, " + *g_options.screenName + L"!", 320, 200);
  for (int n = g_options.rooms; n >= 1; --n) CreateRoom(n);
  for (int n = 1; n <= g_options.extraChildren; ++n) CreateExtra(n);
  // Tells a waiting test that every window and the half-typed text are there.
  SetPropW(g_frame, simclient::kReadyProperty, reinterpret_cast<HANDLE>(1));

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (TranslateMDISysAccel(g_mdiClient, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
