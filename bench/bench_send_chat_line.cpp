// One line's cost against the simulated client, beside its floor: the same
// lookups and messages made raw (plain FindWindowA, FindWindowExA and
// SendMessageA, nothing of ours around them), SendChatLine called directly,
// and the same line through the courier as the user interface waits for it.
// They take turns line by line against one client, and every line meets the
// client the same way: settled, the previous line shown in the room and the
// courier's gap passed, as the program meets it. So their ratios hold on a
// busy machine. A fourth turn runs SendChatLine with each part of its job
// timed and counted.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "chat_client_marks.h"
#include "client_process.h"
#include "timed_parts.h"
#include "velmora32.h"
#include "wait.h"
#include "win32_chat_courier.h"
#include "win32_event_pump.h"
#include "win32_window_system.h"

namespace {

using namespace chat_client;  // the client's window classes

constexpr int kRounds = 20;
constexpr DWORD kSettleTimeoutMs = 20000;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr int kRawEnterLimit = 1000;  // the client takes a line at its first Enter

// ---- The line's job made raw: the calls SendChatLine makes, in its order.

HWND RawFindChatRoom() {
  const HWND frame = FindWindowA(kFrameClass, nullptr);
  const HWND client = FindWindowExA(frame, nullptr, kMdiClientClass, nullptr);
  if (!frame || !client) return nullptr;
  for (HWND candidate = FindWindowExA(client, nullptr, kChildClass, nullptr); candidate;
       candidate = FindWindowExA(client, candidate, kChildClass, nullptr)) {
    const bool hasText = FindWindowExA(candidate, nullptr, kRichTextClass, nullptr) != nullptr;
    const bool hasList = FindWindowExA(candidate, nullptr, kListClass, nullptr) != nullptr;
    const bool hasIcon = FindWindowExA(candidate, nullptr, kIconClass, nullptr) != nullptr;
    const bool hasStatic = FindWindowExA(candidate, nullptr, kStaticClass, nullptr) != nullptr;
    if (hasText && hasList && hasIcon && hasStatic) return candidate;
  }
  return nullptr;
}

HWND RawFindChatInput() {
  const HWND room = RawFindChatRoom();
  if (!room) return nullptr;
  const HWND first = FindWindowExA(room, nullptr, kRichTextClass, nullptr);
  return first ? FindWindowExA(room, first, kRichTextClass, nullptr) : nullptr;
}

std::string RawReadText(HWND box) {
  const LRESULT length = SendMessageA(box, WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  SendMessageA(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.pop_back();
  return text;
}

// The line comes already in the 8-bit code page.
void RawSendLine(const std::string& line) {
  if (!RawFindChatRoom()) return;
  const HWND box = RawFindChatInput();
  if (!box) return;
  const std::string pending = RawReadText(RawFindChatInput());
  if (!pending.empty()) SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.c_str()));
  for (int attempt = 0; attempt < kRawEnterLimit; ++attempt) {
    SendMessageA(box, WM_CHAR, 13, 0);
    if (RawReadText(RawFindChatInput()).empty()) break;
  }
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pending.c_str()));
}

// ---- The run.

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Min(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

double MillisecondsOf(const std::function<void()>& job) {
  const double start = win_test::NowSeconds();
  job();
  return (win_test::NowSeconds() - start) * kMillisecondsPerSecond;
}

enum Path { kRaw, kDirect, kCourier, kTimed, kPaths };
constexpr std::array<const char*, kPaths> kPathNames = {"raw calls", "SendChatLine", "courier, UI wait",
                                                        "parts timed"};

void PrintParts(const char* title, const bench::PartTimes& parts, int lines) {
  std::printf("  %s, per line:", title);
  for (int part = 0; part < bench::kParts; ++part) {
    if (parts.calls[part] == 0) continue;
    std::printf(" %s %.4g x %.3f ms;", bench::PartName(static_cast<bench::Part>(part)),
                static_cast<double>(parts.calls[part]) / lines,
                parts.seconds[part] * kMillisecondsPerSecond / lines);
  }
  std::printf("\n");
}

void Run(int childWindows) {
  win_test::ClientOptions options;
  options.extraChildren = childWindows - 1;  // the room is one of them
  win_test::ClientProcess client(options);  // returns once the room is complete
  const HWND transcript = client.TranscriptBox();

  velmora32::Win32WindowSystem windows;
  velmora32::Win32ChatCourier courier;
  velmora32::Win32EventPump events;
  events.SetWakeEvent(courier.ProgressEvent());
  bench::PartTimes directParts;
  bench::TimedWindowSystem timedWindows(windows, directParts);
  bench::TimedEventPump timedEvents(events, directParts);
  bench::PartTimes courierParts;  // the user interface's side only
  bench::TimedEventPump courierEvents(events, courierParts);

  // A client that has just made its windows is still painting them, and the
  // first lines it takes cost several times a settled line; the room's
  // redraw after each line is the client's too. So every line, the warm-up
  // ones first, waits until the room shows the previous line and the gap
  // the courier keeps between two lines has passed since the client was
  // ready or the last line ended.
  double lastEnd = win_test::NowSeconds();
  auto settle = [&] {
    win_test::WaitUntil([&] { return GetPropW(transcript, simclient::kRedrawOffProperty) == nullptr; },
                       kSettleTimeoutMs);
    const double gapLeft = velmora32::CourierQueue::kLineGapSeconds - (win_test::NowSeconds() - lastEnd);
    if (gapLeft > 0) Sleep(static_cast<DWORD>(gapLeft * kMillisecondsPerSecond) + 1);
  };
  auto send = [&](Path path, const std::wstring& line) {
    settle();
    const std::string ansi = windows.ToAnsi(line);
    double ms = 0;
    switch (path) {
      case kRaw: ms = MillisecondsOf([&] { RawSendLine(ansi); }); break;
      case kDirect: ms = MillisecondsOf([&] { velmora32::SendChatLine(windows, events, line); }); break;
      case kCourier: ms = MillisecondsOf([&] { velmora32::PostChatLine(courier, courierEvents, line); }); break;
      case kTimed: ms = MillisecondsOf([&] { velmora32::SendChatLine(timedWindows, timedEvents, line); }); break;
      default: break;
    }
    lastEnd = win_test::NowSeconds();
    return ms;
  };

  for (int path = 0; path < kPaths; ++path) send(static_cast<Path>(path), L"warm-up");
  directParts = {};
  courierParts = {};
  std::array<std::vector<double>, kPaths> ms;
  for (int round = 0; round < kRounds; ++round) {
    const std::wstring line = L"<b>announcement</b> number " + std::to_wstring(round);
    for (int turn = 0; turn < kPaths; ++turn) {
      const Path path = static_cast<Path>((round + turn) % kPaths);  // each goes first in turn
      ms[path].push_back(send(path, line));
    }
  }
  const size_t expected = kPaths * (kRounds + 1);
  const bool arrived = client.WaitForTranscript(expected, kSettleTimeoutMs) &&
                       client.TranscriptRawLines().size() == expected;

  std::printf("%2d child window%s: %s\n", childWindows, childWindows == 1 ? "" : "s",
              arrived ? "every line arrived once" : "LINES MISSING OR DOUBLED");
  std::printf("  %-17s %9s %9s %9s %14s %12s\n", "", "median", "min", "max", "x raw, rounds", "x raw, mins");
  for (const Path path : {kRaw, kDirect, kCourier}) {
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) ratios.push_back(ms[path][round] / ms[kRaw][round]);
    std::printf("  %-17s %6.2f ms %6.2f ms %6.2f ms %14.2f %12.2f\n", kPathNames[path], Median(ms[path]),
                Min(ms[path]), *std::max_element(ms[path].begin(), ms[path].end()), Median(ratios),
                Min(ms[path]) / Min(ms[kRaw]));
  }
  double partsMs = 0;
  double calls = 0;
  for (int part = 0; part < bench::kParts; ++part) {
    partsMs += directParts.seconds[part] * kMillisecondsPerSecond;
    calls += static_cast<double>(directParts.calls[part]);
  }
  double timedMs = 0;
  for (const double lineMs : ms[kTimed]) timedMs += lineMs;
  const double timingMs = calls * bench::UnbookedSecondsPerCall() * kMillisecondsPerSecond;
  PrintParts("SendChatLine's calls (count x time)", directParts, kRounds);
  std::printf("  SendChatLine's own code between its calls: %.3f ms per line (%.3f ms of timing taken off)\n",
              (timedMs - partsMs - timingMs) / kRounds, timingMs / kRounds);
  PrintParts("the user interface's side of a courier line", courierParts, kRounds);
}

}  // namespace

int main() {
  std::printf("One line against simclient.exe: %d lines on each path, taking turns\n", kRounds);
  std::printf("x raw, rounds: median of each round's ratio to its raw line; x raw, mins: best to best\n");
  for (const int childWindows : {1, 10, 50}) Run(childWindows);
  return 0;
}
