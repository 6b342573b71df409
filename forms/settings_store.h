// Where the settings file lies, as the program asks of it: the whole file read,
// the whole file put in place in one step, an unreadable file kept aside.
// One implementation over the Windows file system, one simulated for tests.
#pragma once

#include <string>

namespace forms {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  enum class ReadStatus {
    kRead,     // bytes holds the whole file (perhaps empty)
    kMissing,  // no file yet
    kFailed,   // something stands there that cannot be read (held open, a folder, too large)
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::kMissing;
    std::string bytes;
  };
  virtual ReadResult Read() = 0;

  // Puts the whole file in place in one step: afterwards the file on disk is
  // either the old one or this one, never a mix, and no temporary file is
  // left. False with the system's reason in *reason when it was not written.
  virtual bool Write(const std::string& bytes, std::wstring* reason) = 0;

  // Renames what stands at the file's place aside, beside it, under a name
  // that says it could not be read; false with the system's reason.
  virtual bool KeepAside(std::wstring* reason) = 0;
};

}  // namespace forms
