// Time per SendChatLine against the simulated client, as the room sits below
// more and more other child windows.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "client_process.h"
#include "test_windows.h"
#include "velmora32.h"
#include "win32_event_pump.h"
#include "win32_window_system.h"

namespace {

constexpr int kSendsPerRun = 20;
constexpr DWORD kArrivalTimeoutMs = 20000;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr DWORD kPollMs = 20;

void Run(int childWindows) {
  simclient::ClientOptions options;
  options.extraChildren = childWindows - 1;  // the room is one of them
  simclient::ClientProcess client(options);
  velmora32::Win32WindowSystem windows;
  velmora32::Win32EventPump events;
  // The room's last controls appear a moment after its input box.
  const ULONGLONG readyBy = GetTickCount64() + kArrivalTimeoutMs;
  while (velmora32::FindChatRoom(windows) == 0 && GetTickCount64() < readyBy) Sleep(kPollMs);

  velmora32::SendChatLine(windows, events, L"warm-up");
  std::vector<double> sendMs;
  for (int i = 0; i < kSendsPerRun; ++i) {
    const std::wstring line = L"<b>announcement</b> number " + std::to_wstring(i);
    const double start = testwin::NowSeconds();
    velmora32::SendChatLine(windows, events, line);
    sendMs.push_back((testwin::NowSeconds() - start) * kMillisecondsPerSecond);
  }
  const bool arrived = client.WaitForTranscript(kSendsPerRun + 1, kArrivalTimeoutMs);
  std::sort(sendMs.begin(), sendMs.end());
  std::printf("%2d child windows: median %7.2f ms  min %7.2f ms  max %7.2f ms  (%d sends%s)\n",
              childWindows, sendMs[sendMs.size() / 2], sendMs.front(), sendMs.back(),
              kSendsPerRun, arrived ? ", all arrived" : ", NOT ALL ARRIVED");
}

}  // namespace

int main() {
  std::printf("SendChatLine against simclient.exe, Win32 adapter\n");
  for (const int childWindows : {1, 10, 50}) Run(childWindows);
  return 0;
}
