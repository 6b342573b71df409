// CPU time a Pause uses beside its wall time: a pause should sleep between
// events, not spin.
#include <windows.h>

#include <cstdio>

#include "velmora32.h"
#include "win32_event_pump.h"

namespace {

constexpr double kPauseSeconds = 0.6;
constexpr int kRuns = 5;
constexpr double kHundredNanosecondsPerSecond = 1e7;
constexpr double kMillisecondsPerSecond = 1000.0;

double Seconds(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / kHundredNanosecondsPerSecond;
}

double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  return Seconds(kernel) + Seconds(user);
}

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Seconds(kernel) + Seconds(user);
}

}  // namespace

int main() {
  velmora32::Win32EventPump events;
  std::printf("Pause(%.1f s) with Win32EventPump\n", kPauseSeconds);
  for (int run = 1; run <= kRuns; ++run) {
    const double threadStart = ThreadCpuSeconds();
    const double processStart = ProcessCpuSeconds();
    const double wallStart = events.MonotonicSeconds();
    velmora32::Pause(events, kPauseSeconds);
    const double wall = events.MonotonicSeconds() - wallStart;
    std::printf("run %d: wall %7.1f ms  thread CPU %6.1f ms  process CPU %6.1f ms\n", run,
                wall * kMillisecondsPerSecond,
                (ThreadCpuSeconds() - threadStart) * kMillisecondsPerSecond,
                (ProcessCpuSeconds() - processStart) * kMillisecondsPerSecond);
  }
  return 0;
}
