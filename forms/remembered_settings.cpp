#include "remembered_settings.h"

namespace forms {
namespace {

bool Blank(const std::string& bytes) {
  for (const char c : bytes) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace

// An empty file is a place for the settings, not an unreadable one: a
// package may create it to make the program portable.
Settings RememberedSettings::Read() {
  if (!store_) return {};
  SettingsStore::ReadResult file = store_->Read();
  if (file.status == SettingsStore::ReadStatus::kFailed) {
    keepAside_ = true;
    return {};
  }
  if (file.status == SettingsStore::ReadStatus::kMissing) return {};
  const ReadSettings read = ParseSettings(file.bytes);
  keepAside_ = !read.anyTaken && !Blank(file.bytes);
  known_ = std::move(file.bytes);
  return read.settings;
}

// Nothing the user wrote is written over: if the unreadable file cannot be
// moved aside, nothing is written.
bool RememberedSettings::Write(const Settings& settings, std::wstring* problem) {
  if (!store_) return true;
  std::string bytes = FormatSettings(settings);
  if (bytes == known_ && !keepAside_) return true;
  std::wstring reason;
  if (keepAside_ && !store_->KeepAside(&reason)) {
    *problem = L"Tarnwick idle could not save your settings: its settings file could not be "
               L"read, nor moved aside to make room for a new one. It keeps your settings "
               L"until it ends.";
    if (!reason.empty()) *problem += L"\n\nWindows says: " + reason;
    return false;
  }
  keepAside_ = false;
  if (!store_->Write(bytes, &reason)) {
    *problem = L"Tarnwick idle could not save your settings. It keeps them until it ends.";
    if (!reason.empty()) *problem += L"\n\nWindows says: " + reason;
    return false;
  }
  known_ = std::move(bytes);
  return true;
}

}  // namespace forms
