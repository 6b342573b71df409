#include "win32_line_lock.h"

#include "win32_clock.h"

namespace velmora32 {

Win32LineLock::Win32LineLock(const wchar_t* name) : mutex_(CreateMutexW(nullptr, FALSE, name)) {}

Win32LineLock::~Win32LineLock() {
  if (mutex_) CloseHandle(mutex_);
}

// WAIT_ABANDONED: a copy ended while it held the lock; the lock is ours now.
bool Win32LineLock::Acquire(double maxSeconds) {
  if (!mutex_) return true;
  const DWORD result = WaitForSingleObject(mutex_, WaitMilliseconds(maxSeconds));
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void Win32LineLock::Release() {
  if (mutex_) ReleaseMutex(mutex_);
}

}  // namespace velmora32
