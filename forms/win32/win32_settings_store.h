// The settings file on the Windows file system: `Tarnwick.ini` beside the exe
// when one stands there (the portable way; an empty file counts), otherwise
// `Tarnwick idle\Tarnwick.ini` in the user's roaming application data folder,
// as the shell's known folders name it.
#pragma once

#include <windows.h>

#include <string>

#include "settings_store.h"

namespace forms {

class Win32SettingsStore : public SettingsStore {
 public:
  // Finds the file's place once: where it is read is where it is written.
  Win32SettingsStore();
  // The file at that path, for a test.
  explicit Win32SettingsStore(std::wstring path) : path_(std::move(path)) {}

  const std::wstring& Path() const { return path_; }  // empty: none could be found

  ReadResult Read() override;
  bool Write(const std::string& bytes, std::wstring* reason) override;
  bool KeepAside(std::wstring* reason) override;

 private:
  std::wstring path_;
  DWORD placeError_ = ERROR_SUCCESS;  // why no place was found
};

// The portable file beside the running exe.
std::wstring PortableSettingsPath();
// Empty with the error in *error when the shell cannot name the folder.
std::wstring RoamingSettingsPath(DWORD* error);

}  // namespace forms
