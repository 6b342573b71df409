// Win32SettingsStore (win32_settings_store.h): the whole file read, written
// to a temporary file in the same folder, flushed and put in place with one
// call, so that a crash or a full disk leaves the old file or the new one.
#include "win32_settings_store.h"

#include <shlobj.h>

#include "system_error_text.h"

namespace forms {
namespace {

constexpr wchar_t kFileName[] = L"Tarnwick.ini";
constexpr wchar_t kFolderName[] = L"Tarnwick idle";
constexpr wchar_t kAsideSuffix[] = L".unreadable";
constexpr int kMostAsideNames = 100;
// Far more than two texts a chat line could carry; anything larger is no
// settings file of ours.
constexpr LONGLONG kMostBytes = 64LL * 1024 * 1024;

class ScopedFile {
 public:
  explicit ScopedFile(HANDLE file) : file_(file) {}
  ~ScopedFile() {
    if (Valid()) CloseHandle(file_);
  }
  ScopedFile(const ScopedFile&) = delete;
  ScopedFile& operator=(const ScopedFile&) = delete;
  bool Valid() const { return file_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return file_; }
  // Closes it now; false with the error left for GetLastError.
  bool Close() {
    const HANDLE file = file_;
    file_ = INVALID_HANDLE_VALUE;
    return CloseHandle(file) != FALSE;
  }

 private:
  HANDLE file_;
};

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring DecimalText(int number) {
  std::wstring digits;
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + number % 10));
    number /= 10;
  } while (number != 0);
  return digits;
}

bool Fail(std::wstring* reason, DWORD error) {
  *reason = SystemErrorText(error);
  return false;
}

}  // namespace

std::wstring PortableSettingsPath() {
  std::wstring module(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
    if (length == 0) return {};
    if (length < module.size()) {
      module.resize(length);
      break;
    }
    module.resize(module.size() * 2);  // cut short: a long path
  }
  return FolderOf(module) + L"\\" + kFileName;
}

std::wstring RoamingSettingsPath(DWORD* error) {
  wchar_t* folder = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder);
  std::wstring path;
  if (SUCCEEDED(result) && folder) {
    path = std::wstring(folder) + L"\\" + kFolderName + L"\\" + kFileName;
  } else {
    *error = HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result)
                                                       : static_cast<DWORD>(result);
  }
  CoTaskMemFree(folder);
  return path;
}

Win32SettingsStore::Win32SettingsStore() {
  const std::wstring portable = PortableSettingsPath();
  path_ = !portable.empty() && IsFile(portable) ? portable : RoamingSettingsPath(&placeError_);
}

// The file is shared for reading and writing: another copy of the program
// that puts a new file in place meanwhile does not change the one open here.
SettingsStore::ReadResult Win32SettingsStore::Read() {
  ReadResult read;
  if (path_.empty()) return read;
  ScopedFile file(CreateFileW(path_.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    read.status = missing ? ReadStatus::kMissing : ReadStatus::kFailed;
    return read;
  }
  read.status = ReadStatus::kFailed;
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > kMostBytes) return read;
  read.bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD got = 0;
  if (!read.bytes.empty() &&
      (!ReadFile(file.Get(), read.bytes.data(), static_cast<DWORD>(read.bytes.size()), &got, nullptr) ||
       got != read.bytes.size())) {
    read.bytes.clear();
    return read;
  }
  read.status = ReadStatus::kRead;
  return read;
}

// ReplaceFileW keeps the old file's security and attributes for the new one;
// where there is no file yet, MoveFileExW puts the new one there. A second
// copy of the program writing at once makes a temporary file of its own, and
// the last to put its file in place wins, whole.
bool Win32SettingsStore::Write(const std::string& bytes, std::wstring* reason) {
  if (path_.empty()) return Fail(reason, placeError_);
  const std::wstring folder = FolderOf(path_);
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return Fail(reason, GetLastError());
  }
  wchar_t temporary[MAX_PATH + 1] = {};
  if (folder.size() + 14 > MAX_PATH || !GetTempFileNameW(folder.c_str(), L"Tar", 0, temporary)) {
    return Fail(reason, folder.size() + 14 > MAX_PATH ? ERROR_FILENAME_EXCED_RANGE : GetLastError());
  }
  DWORD error = ERROR_SUCCESS;
  {
    ScopedFile file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file.Valid() ||
        !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !FlushFileBuffers(file.Get()) || !file.Close()) {
      error = GetLastError();
      if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    }
  }
  if (error == ERROR_SUCCESS) {
    bool placed = IsFile(path_) && ReplaceFileW(path_.c_str(), temporary, nullptr,
                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (!placed) {
      error = GetLastError();
      // Gone meanwhile, or never there: moved into place instead.
      if (!IsFile(path_) &&
          MoveFileExW(temporary, path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        placed = true;
      } else if (!IsFile(path_)) {
        error = GetLastError();
      }
    }
    if (placed) return true;
  }
  DeleteFileW(temporary);
  return Fail(reason, error);
}

// The first free name of Tarnwick.ini.unreadable, .unreadable.2 and on, so an
// earlier file kept aside stays too.
bool Win32SettingsStore::KeepAside(std::wstring* reason) {
  if (path_.empty()) return Fail(reason, placeError_);
  DWORD error = ERROR_SUCCESS;
  for (int number = 1; number <= kMostAsideNames; ++number) {
    std::wstring aside = path_ + kAsideSuffix;
    if (number > 1) aside += L"." + DecimalText(number);
    if (MoveFileExW(path_.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;  // gone
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) break;
  }
  return Fail(reason, error);
}

}  // namespace forms
