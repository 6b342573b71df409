// How often a program's threads have woken, where it can be read: under
// Wine a Windows process is a Linux process, and Linux counts each time one
// of its threads blocked and was woken again (its voluntary context
// switches, in /proc, which Wine shows as the Z: drive). A wake-up of the
// program (a timer, a message) counts a few there: the thread also waits on
// Wine's server within it.
#pragma once

#include <string>

namespace bench {

// The count summed over the threads of the one running exeName of this Wine
// prefix; -1 where there is none or more than one, or no /proc (Windows).
long long WineWakeups(const std::wstring& exeName);

}  // namespace bench
