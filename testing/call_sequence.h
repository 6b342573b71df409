// Compares a recorded call log with an expected table and, on a mismatch,
// prints both side by side from the first difference on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace sim {

using Calls = std::vector<std::string>;

// One table after another: a lookup's calls, then the next step's.
inline Calls operator+(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline ::testing::AssertionResult SameCalls(const Calls& actual, const Calls& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t first = 0;
  while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) {
    ++first;
  }
  std::ostringstream out;
  const std::size_t rows = std::max(actual.size(), expected.size());
  for (std::size_t i = first; i < rows; ++i) {
    const std::string e = i < expected.size() ? expected[i] : "(none)";
    const std::string a = i < actual.size() ? actual[i] : "(none)";
    out << (e == a ? "    " : " >> ") << i << "  expected: " << e << "\n"
        << (e == a ? "    " : " >> ") << i << "  actual:   " << a << "\n";
  }
  return ::testing::AssertionFailure() << "call sequences differ from call " << first
                                       << " on (the calls before it are the same):\n"
                                       << out.str();
}

}  // namespace sim
