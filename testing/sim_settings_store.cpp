#include "sim_settings_store.h"

namespace sim {

forms::SettingsStore::ReadResult SimSettingsStore::Read() {
  if (unreadable) return {ReadStatus::kFailed, {}};
  if (!file) return {ReadStatus::kMissing, {}};
  return {ReadStatus::kRead, *file};
}

bool SimSettingsStore::Write(const std::string& bytes, std::wstring* reason) {
  if (!writeFailure.empty() || unreadable) {
    *reason = writeFailure.empty() ? L"Access is denied." : writeFailure;
    return false;
  }
  file = bytes;
  ++writes;
  return true;
}

bool SimSettingsStore::KeepAside(std::wstring* reason) {
  if (!keepAsideFailure.empty()) {
    *reason = keepAsideFailure;
    return false;
  }
  keptAside.push_back(file.value_or(std::string("<not a file>")));
  file.reset();
  unreadable = false;
  return true;
}

}  // namespace sim
