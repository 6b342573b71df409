#include "win32_window_system.h"

#include <algorithm>
#include <climits>

namespace velmora32 {
namespace {

constexpr UINT kTopMostFlags = SWP_NOMOVE | SWP_NOSIZE;

int ClampToInt(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(window)));
}

WindowHandle ToWindowHandle(HWND window) {
  return static_cast<WindowHandle>(reinterpret_cast<ULONG_PTR>(window));
}

WindowHandle Win32WindowSystem::FindTopLevel(const std::string& className) {
  return ToWindowHandle(FindWindowA(className.c_str(), nullptr));
}

WindowHandle Win32WindowSystem::FindChild(WindowHandle parent, WindowHandle childAfter,
                                          const std::string& className) {
  return ToWindowHandle(
      FindWindowExA(ToHwnd(parent), ToHwnd(childAfter), className.c_str(), nullptr));
}

void Win32WindowSystem::SendSetText(WindowHandle window, const std::string& text) {
  SendMessageA(ToHwnd(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::size_t Win32WindowSystem::SendGetTextLength(WindowHandle window) {
  const LRESULT length = SendMessageA(ToHwnd(window), WM_GETTEXTLENGTH, 0, 0);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

void Win32WindowSystem::SendGetText(WindowHandle window, std::size_t bufferSize, char* buffer) {
  SendMessageA(ToHwnd(window), WM_GETTEXT, bufferSize, reinterpret_cast<LPARAM>(buffer));
}

void Win32WindowSystem::SendChar(WindowHandle window, unsigned character) {
  SendMessageA(ToHwnd(window), WM_CHAR, character, 0);
}

void Win32WindowSystem::SendSysCommand(WindowHandle window, unsigned command) {
  SendMessageA(ToHwnd(window), WM_SYSCOMMAND, command, 0);
}

// The stored caption of another process's window is read without a message.
std::size_t Win32WindowSystem::GetTitleLength(WindowHandle window) {
  const int length = GetWindowTextLengthA(ToHwnd(window));
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

void Win32WindowSystem::GetTitle(WindowHandle window, char* buffer, std::size_t bufferSize) {
  if (bufferSize == 0) return;
  GetWindowTextA(ToHwnd(window), buffer, ClampToInt(bufferSize));
}

void Win32WindowSystem::SetTopMost(WindowHandle window) {
  SetWindowPos(ToHwnd(window), HWND_TOPMOST, 0, 0, 0, 0, kTopMostFlags);
}

void Win32WindowSystem::ReleaseMouseCapture() { ReleaseCapture(); }

std::string Win32WindowSystem::ToAnsi(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int wideLength = ClampToInt(text.size());
  const int size =
      WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), wideLength, &bytes[0], size, nullptr, nullptr);
  return bytes;
}

std::wstring Win32WindowSystem::FromAnsi(const std::string& bytes) {
  if (bytes.empty()) return std::wstring();
  const int byteLength = ClampToInt(bytes.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteLength, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteLength, &text[0], size);
  return text;
}

}  // namespace velmora32
