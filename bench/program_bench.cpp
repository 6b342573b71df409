// Tarnwick.exe beside the simulated client: time from launch to the main
// window, its wake-ups in an idle minute with the hotkey its own and with
// the hotkey held by another program, and the program's CPU time over a
// START and over an idle minute.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <memory>

#include "client_process.h"
#include "program_process.h"
#include "wine_wakeups.h"

namespace {

using win_test::ClickPlace;
using win_test::NowSeconds;
using win_test::ProgramProcess;
namespace places = win_test::places;

constexpr int kLaunchRuns = 3;
constexpr int kStartRuns = 3;
constexpr DWORD kLineTimeoutMs = 15000;
constexpr DWORD kMinuteTimeoutMs = 75000;
// The program idle again after a step, before the next is measured.
constexpr DWORD kIdleAgainMs = 1000;
constexpr double kMsPerSecond = 1000.0;

void MeasureLaunch() {
  std::printf("launch to main window shown (includes the 0.6 s start-up pause)\n");
  for (int run = 1; run <= kLaunchRuns; ++run) {
    const double start = NowSeconds();
    ProgramProcess program;
    const HWND main = program.WaitForMainWindow();
    const double shownSeconds = NowSeconds() - start;
    if (!main) {
      std::printf("run %d: the main window did not show\n", run);
      continue;
    }
    std::printf("run %d: %7.1f ms  program CPU %6.1f ms\n", run, shownSeconds * kMsPerSecond,
                program.CpuSeconds() * kMsPerSecond);
  }
  Sleep(kIdleAgainMs);
}

// A copy stopped with nothing to do, a minute long: once holding the
// hotkey, once while another program (this benchmark) holds it, which the
// copy asks for again now and then.
void MeasureIdleWakeups() {
  constexpr DWORD kSettleMs = 5000;  // start-up's lines out, the program idle
  constexpr DWORD kIdleMinuteMs = 60000;
  constexpr int kBenchHotkeyId = 1;
  std::printf("wake-ups in an idle minute, stopped, nothing to do (under Wine: the program's\n"
              "threads' Linux voluntary context switches; one wake-up counts a few)\n");
  for (const bool otherHolds : {false, true}) {
    const char* holder = otherHolds ? "another program holds the hotkey" : "the hotkey its own";
    // The copy before may still be letting go of the hotkey.
    if (otherHolds && !win_test::WaitUntil(
                          [] {
                            return RegisterHotKey(nullptr, kBenchHotkeyId,
                                                  MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F9) != FALSE;
                          },
                          win_test::kWindowTimeoutMs)) {
      std::printf("  %s: could not take the hotkey\n", holder);
      return;
    }
    {
      ProgramProcess program;
      if (program.WaitForMainWindow()) {
        Sleep(kSettleMs);
        const long long before = bench::WineWakeups(L"Tarnwick.exe");
        Sleep(kIdleMinuteMs);
        const long long after = bench::WineWakeups(L"Tarnwick.exe");
        if (before < 0 || after < 0) {
          std::printf("  %s: not counted (no Wine /proc, or not one Tarnwick.exe)\n", holder);
        } else {
          std::printf("  %s: %lld\n", holder, after - before);
        }
      } else {
        std::printf("  %s: the main window did not show\n", holder);
      }
    }
    if (otherHolds) UnregisterHotKey(nullptr, kBenchHotkeyId);
  }
}

// CPU from the START click until both lines are in and the program is idle.
void MeasureStart(const win_test::ClientProcess& client, const ProgramProcess& program,
                  HWND main) {
  std::printf("START (two lines, one 0.6 s pause)\n");
  for (int run = 1; run <= kStartRuns; ++run) {
    const size_t before = client.Transcript().size();
    const double cpuBefore = program.CpuSeconds();
    const double start = NowSeconds();
    ClickPlace(main, places::kStart);
    if (!client.WaitForTranscript(before + 2, kLineTimeoutMs)) {
      std::printf("run %d: the lines did not arrive\n", run);
      return;
    }
    const double wall = NowSeconds() - start;
    Sleep(kIdleAgainMs);
    std::printf("run %d: wall to second line %7.1f ms  program CPU %6.1f ms\n", run,
                wall * kMsPerSecond, (program.CpuSeconds() - cpuBefore) * kMsPerSecond);
    ClickPlace(main, places::kStop);
    client.WaitForTranscript(before + 4, kLineTimeoutMs);
    Sleep(kIdleAgainMs);
  }
}

// The baseline: no timer running, nothing to post.
void MeasureStopped(const ProgramProcess& program) {
  constexpr DWORD kStoppedMs = 20000;
  const double cpuBefore = program.CpuSeconds();
  Sleep(kStoppedMs);
  std::printf("stopped, %lu s with nothing to do: program CPU %6.1f ms\n", kStoppedMs / 1000,
              (program.CpuSeconds() - cpuBefore) * kMsPerSecond);
}

// Split in thirds, so that waiting and the tick can be told apart.
void MeasureIdleMinute(const win_test::ClientProcess& client, const ProgramProcess& program,
                       HWND main) {
  constexpr DWORD kThirdMs = 20000;
  std::printf("idle minute (START, then 60 s with one tick of two lines)\n");
  const size_t before = client.Transcript().size();
  ClickPlace(main, places::kStart);
  if (!client.WaitForTranscript(before + 2, kLineTimeoutMs)) return;
  const double start = NowSeconds();
  const double cpuStart = program.CpuSeconds();
  double cpuBefore = cpuStart;
  for (int third = 1; third <= 2; ++third) {
    Sleep(kThirdMs);
    const double cpuNow = program.CpuSeconds();
    std::printf("  waiting, third %d: program CPU %6.1f ms\n", third,
                (cpuNow - cpuBefore) * kMsPerSecond);
    cpuBefore = cpuNow;
  }
  if (!client.WaitForTranscript(before + 4, kMinuteTimeoutMs)) {
    std::printf("no tick within %lu s\n", kMinuteTimeoutMs / 1000);
    return;
  }
  Sleep(kIdleAgainMs);
  const double cpuEnd = program.CpuSeconds();
  std::printf("  last third with the tick: program CPU %6.1f ms\n", (cpuEnd - cpuBefore) * kMsPerSecond);
  std::printf("whole minute: wall %5.1f s  program CPU %6.1f ms\n", NowSeconds() - start,
              (cpuEnd - cpuStart) * kMsPerSecond);
}

}  // namespace

int main() {
  win_test::ClientOptions options;
  options.screenName = L"Kit Ren";
  win_test::ClientProcess client(options);
  MeasureLaunch();
  MeasureIdleWakeups();

  ProgramProcess program;
  const HWND main = program.WaitForMainWindow();
  if (!main) {
    std::printf("the main window did not show\n");
    return 1;
  }
  Sleep(kIdleAgainMs);
  MeasureStopped(program);
  MeasureStart(client, program, main);
  MeasureIdleMinute(client, program, main);
  return 0;
}
