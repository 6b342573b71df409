// RememberedSettings: the settings read at start-up and written whole at each
// confirmation, through a SettingsStore. A file that could not be read at all
// is kept aside before the first write over it.
#pragma once

#include <string>

#include "settings_file.h"
#include "settings_store.h"

namespace forms {

class RememberedSettings {
 public:
  // store may be null: nothing is read or written (a test's program).
  explicit RememberedSettings(SettingsStore* store) : store_(store) {}

  // The settings as the file gives them; the first-run defaults for each one
  // it does not give. Never fails and never asks the user anything.
  Settings Read();

  // Writes the settings if they differ from what the file holds as far as
  // this program knows; false with what went wrong, the system's reason
  // included, in *problem.
  bool Write(const Settings& settings, std::wstring* problem);

 private:
  SettingsStore* store_;
  std::string known_;           // the file's bytes as last read or written
  bool keepAside_ = false;      // the file there could not be read at all
};

}  // namespace forms
