#include "deadline_call.h"

#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace velmora32 {
namespace {

// Threads of other processes that still owe us an abandoned call, with how
// many calls each owes. Shared by every caller in the process: the helper
// threads are, too. Never destroyed, because helper threads may outlive main.
// A handle to each such thread is kept: once that thread has ended it can
// block nobody, and while we hold the handle its id cannot pass to a new
// thread (say, of a restarted client) that would then be failed by mistake.
class AbandonedThreads {
 public:
  static AbandonedThreads& Instance() {
    static AbandonedThreads* instance = new AbandonedThreads;
    return *instance;
  }
  void Add(DWORD threadId) {
    std::lock_guard<std::mutex> lock(mutex_);
    Entry& entry = entries_[threadId];
    if (entry.calls++ == 0) entry.thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
  }
  void Remove(DWORD threadId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(threadId);
    if (it == entries_.end() || --it->second.calls > 0) return;
    if (it->second.thread != nullptr) CloseHandle(it->second.thread);
    entries_.erase(it);
  }
  bool Contains(DWORD threadId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(threadId);
    if (it == entries_.end()) return false;
    const HANDLE thread = it->second.thread;
    return thread == nullptr || WaitForSingleObject(thread, 0) != WAIT_OBJECT_0;
  }

 private:
  struct Entry {
    int calls = 0;
    HANDLE thread = nullptr;  // nullptr when the thread could not be opened
  };
  std::mutex mutex_;
  std::map<DWORD, Entry> entries_;
};

// What the caller and the helper thread share; whichever lets go last frees it.
struct PendingCall {
  explicit PendingCall(std::function<bool()> job)
      : job(std::move(job)), done(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~PendingCall() {
    if (done != nullptr) CloseHandle(done);
  }
  PendingCall(const PendingCall&) = delete;
  PendingCall& operator=(const PendingCall&) = delete;

  std::function<bool()> job;
  HANDLE done;
  std::mutex mutex;  // guards the fields below
  bool finished = false;
  bool abandoned = false;
  bool result = false;
};

void RunOnHelperThread(const std::shared_ptr<PendingCall>& call, DWORD targetThreadId) {
  const bool result = call->job();
  std::lock_guard<std::mutex> lock(call->mutex);
  call->finished = true;
  call->result = result;
  if (call->abandoned) AbandonedThreads::Instance().Remove(targetThreadId);
  SetEvent(call->done);
}

// Waits for the event until the deadline, handling messages other threads
// send to this one in the meantime.
void WaitUntilDone(HANDLE done, DWORD deadlineMs) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const ULONGLONG elapsedMs = GetTickCount64() - start;
    if (elapsedMs >= deadlineMs) return;
    const DWORD remainingMs = static_cast<DWORD>(deadlineMs - elapsedMs);
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &done, remainingMs, QS_SENDMESSAGE,
                                                   MWMO_INPUTAVAILABLE);
    if (woke != WAIT_OBJECT_0 + 1) return;  // done, timed out or failed
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

bool HasAbandonedCall(DWORD targetThreadId) {
  return AbandonedThreads::Instance().Contains(targetThreadId);
}

bool DeadlineCaller::Call(DWORD targetThreadId, std::function<bool()> job) const {
  if (HasAbandonedCall(targetThreadId)) return false;
  auto call = std::make_shared<PendingCall>(std::move(job));
  if (call->done == nullptr) return false;
  try {
    std::thread(RunOnHelperThread, call, targetThreadId).detach();
  } catch (const std::system_error&) {
    return false;
  }
  WaitUntilDone(call->done, deadlineMs_);

  std::lock_guard<std::mutex> lock(call->mutex);
  if (call->finished) return call->result;
  call->abandoned = true;
  AbandonedThreads::Instance().Add(targetThreadId);
  return false;
}

}  // namespace velmora32
