// The settings file for native tests: bytes in memory, with the ways a real
// file fails (held open by another program, a folder standing there, a disk
// that takes no more) at a test's word.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings_store.h"

namespace sim {

class SimSettingsStore : public forms::SettingsStore {
 public:
  std::optional<std::string> file;       // none: no file there
  bool unreadable = false;                // something stands there that cannot be opened
  std::wstring writeFailure;              // not empty: writes fail with this reason
  std::wstring keepAsideFailure;          // not empty: keeping aside fails with this reason
  std::vector<std::string> keptAside;     // files moved aside, oldest first
  int writes = 0;                         // files put in place

  ReadResult Read() override;
  bool Write(const std::string& bytes, std::wstring* reason) override;
  bool KeepAside(std::wstring* reason) override;
};

}  // namespace sim
