// The idle time from the tick count and the last input's stamp.
#include "idle_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(IdleTime, FromTheTickCountAndTheInputsStamp) {
  struct Case {
    const char* name;
    std::uint32_t now;
    std::uint32_t lastInput;
    std::uint32_t idleMs;
  };
  // Stamps from one tick to half the 32-bit range ahead of now count as no idle time. Otherwise
  // the difference wraps: now 1000 and stamp 0xFFFFFFFF - 4000 give 1000 + 4001 = 5001 ms.
  const Case cases[] = {
      {"ordinary", 1'000'000, 400'000, 600'000},
      {"equal", 5'000, 5'000, 0},
      {"a tick step ahead of now", 5'000, 5'016, 0},
      {"far ahead of now", 5'000, 5'000 + 0x7FFFFFFFu, 0},
      {"across the wrap", 1'000, 0xFFFFFFFFu - 4'000, 5'001},
      {"the input at the wrap", 0, 0xFFFFFFFFu, 1},
      {"24 days idle", 0x7FFFFFFFu, 0, 0x7FFFFFFFu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(forms::IdleMs(c.now, c.lastInput), c.idleMs) << c.name;
  }
}

}  // namespace
