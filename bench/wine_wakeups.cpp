#include "wine_wakeups.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace bench {
namespace {

constexpr char kProc[] = "Z:\\proc\\";

// A /proc file's text (its size reads as 0, so it is read to its end).
std::string ReadWhole(const std::string& path) {
  std::string text;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}

bool AllDigits(const char* name) {
  if (!*name) return false;
  for (; *name; ++name) {
    if (*name < '0' || *name > '9') return false;
  }
  return true;
}

// Calls visit with each numeric entry of the folder (processes, threads).
template <typename Visit>
void ForEachNumbered(const std::string& folder, Visit visit) {
  WIN32_FIND_DATAA entry;
  const HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (AllDigits(entry.cFileName)) visit(std::string(entry.cFileName));
  } while (FindNextFileA(find, &entry));
  FindClose(find);
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  return lstrcmpiA(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

}  // namespace

long long WineWakeups(const std::wstring& exeName) {
  char prefix[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH)) return -1;
  const std::string wantedExe = "\\" + std::string(exeName.begin(), exeName.end());
  const std::string wantedPrefix = std::string("WINEPREFIX=") + prefix;
  std::string found;
  int matches = 0;
  ForEachNumbered(kProc, [&](const std::string& pid) {
    const std::string commandLine = ReadWhole(kProc + pid + "\\cmdline");
    const std::string first = commandLine.substr(0, commandLine.find('\0'));
    if (!EndsWithNoCase(first, wantedExe)) return;
    const std::string environment = '\0' + ReadWhole(kProc + pid + "\\environ") + '\0';
    if (environment.find('\0' + wantedPrefix + '\0') == std::string::npos) return;
    found = pid;
    ++matches;
  });
  if (matches != 1) return -1;
  long long wakeups = 0;
  const std::string tasks = kProc + found + "\\task\\";
  ForEachNumbered(tasks, [&](const std::string& tid) {
    constexpr char kField[] = "\nvoluntary_ctxt_switches:";  // not nonvoluntary_
    const std::string status = ReadWhole(tasks + tid + "\\status");
    const size_t at = status.find(kField);
    if (at != std::string::npos) wakeups += std::atoll(status.c_str() + at + sizeof kField - 1);
  });
  return wakeups;
}

}  // namespace bench
