// The system's idle time from its two tick counts (milliseconds since boot,
// modulo 2^32): now and the last input's stamp.
#pragma once

#include <cstdint>

namespace forms {

// Right across the 49.7-day wrap. An input stamped at or after now (the tick
// count moves in steps, and injected input may carry a time of its own) is
// no idle time at all, not some 49 days of it: a difference of more than
// half the range can only be a stamp ahead of now, as no one idles 24 days
// between two looks.
constexpr std::uint32_t IdleMs(std::uint32_t nowMs, std::uint32_t lastInputMs) {
  const std::uint32_t since = nowMs - lastInputMs;
  return since > 0x7FFFFFFFu ? 0 : since;
}

}  // namespace forms
