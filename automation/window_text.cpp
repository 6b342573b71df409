#include <cstddef>
#include <string>
#include <vector>

#include "client_children.h"
#include "velmora32.h"

namespace velmora32 {
namespace {

// The length reported first decides the result's length: a text that shrank
// before the copy leaves code-0 characters at the end, one that grew is cut.
std::wstring DecodeBuffer(WindowSystem& windows, const std::vector<char>& buffer) {
  return windows.FromAnsi(std::string(buffer.data(), buffer.size() - 1));
}

constexpr char kWelcomePrefix[] = "Welcome, ";

}  // namespace

std::wstring ReadCaption(WindowSystem& windows, WindowHandle window) {
  const std::size_t length = windows.GetTitleLength(window);
  std::vector<char> buffer(length + 1, '\0');
  windows.GetTitle(window, buffer.data(), buffer.size());
  return DecodeBuffer(windows, buffer);
}

std::wstring ReadText(WindowSystem& windows, WindowHandle window) {
  const std::size_t length = windows.SendGetTextLength(window);
  std::vector<char> buffer(length + 1, '\0');
  windows.SendGetText(window, buffer.size(), buffer.data());
  return DecodeBuffer(windows, buffer);
}

// The client's welcome window is titled "Welcome, <screen name>!".
std::wstring ReadScreenName(WindowSystem& windows) {
  const std::wstring prefix(kWelcomePrefix, kWelcomePrefix + sizeof kWelcomePrefix - 1);
  std::wstring name;
  FindClientChild(windows, [&](WindowHandle child) {
    const std::wstring title = ReadCaption(windows, child);
    if (title.compare(0, prefix.size(), prefix) != 0) return false;
    // The name ends at the first "!"; without one it is the rest of the title.
    const std::size_t bang = title.find(L'!');
    const std::size_t end = bang == std::wstring::npos ? title.size() : bang;
    name = title.substr(prefix.size(), end - prefix.size());
    return true;
  });
  return name;
}

}  // namespace velmora32
