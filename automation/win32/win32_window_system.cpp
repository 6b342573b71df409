#include "win32_window_system.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace velmora32 {
namespace {

constexpr UINT kTopMostFlags = SWP_NOMOVE | SWP_NOSIZE;

int ClampToInt(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

DWORD OwningThread(HWND window, DWORD* processId) {
  *processId = 0;
  return GetWindowThreadProcessId(window, processId);
}

}  // namespace

HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(window)));
}

WindowHandle ToWindowHandle(HWND window) {
  return static_cast<WindowHandle>(reinterpret_cast<ULONG_PTR>(window));
}

// One message with the bytes lParam points at. A call abandoned at the
// deadline still owns its copy, so the late reply writes into live memory.
struct Win32WindowSystem::Message {
  UINT id = 0;
  WPARAM wParam = 0;
  bool lParamIsPayload = false;
  std::vector<char> payload;
  LRESULT result = 0;

  LPARAM LParam() { return lParamIsPayload ? reinterpret_cast<LPARAM>(payload.data()) : 0; }
};

Win32WindowSystem::Win32WindowSystem(DWORD deadlineMs) : caller_(deadlineMs) {}

bool Win32WindowSystem::Deliver(HWND window, Message& message) {
  DWORD processId = 0;
  const DWORD threadId = OwningThread(window, &processId);
  if (threadId == 0) return false;
  if (processId == GetCurrentProcessId()) {
    message.result = SendMessageA(window, message.id, message.wParam, message.LParam());
    return true;
  }
  auto shared = std::make_shared<Message>(std::move(message));
  const DWORD timeoutMs = caller_.DeadlineMs();
  const bool handled = caller_.Call(threadId, [shared, window, timeoutMs] {
    DWORD_PTR result = 0;
    const LRESULT sent = SendMessageTimeoutA(window, shared->id, shared->wParam, shared->LParam(),
                                             SMTO_ABORTIFHUNG, timeoutMs, &result);
    shared->result = static_cast<LRESULT>(result);
    return sent != 0;
  });
  // Only a finished call may be read; an abandoned one stays the helper's.
  if (handled) message = std::move(*shared);
  return handled;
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
  Message message;
  message.id = WM_SETTEXT;
  message.lParamIsPayload = true;
  message.payload.assign(text.begin(), text.end());
  message.payload.push_back('\0');
  Deliver(ToHwnd(window), message);
}

std::size_t Win32WindowSystem::SendGetTextLength(WindowHandle window) {
  Message message;
  message.id = WM_GETTEXTLENGTH;
  if (!Deliver(ToHwnd(window), message) || message.result < 0) return 0;
  return static_cast<std::size_t>(message.result);
}

void Win32WindowSystem::SendGetText(WindowHandle window, std::size_t bufferSize, char* buffer) {
  Message message;
  message.id = WM_GETTEXT;
  message.wParam = bufferSize;
  message.lParamIsPayload = true;
  if (bufferSize > 0) message.payload.assign(buffer, buffer + bufferSize);
  if (!Deliver(ToHwnd(window), message)) return;
  std::copy(message.payload.begin(), message.payload.end(), buffer);
}

void Win32WindowSystem::SendChar(WindowHandle window, unsigned character) {
  Message message;
  message.id = WM_CHAR;
  message.wParam = character;
  Deliver(ToHwnd(window), message);
}

void Win32WindowSystem::SendSysCommand(WindowHandle window, unsigned command) {
  Message message;
  message.id = WM_SYSCOMMAND;
  message.wParam = command;
  Deliver(ToHwnd(window), message);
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

// Moving another process's window waits for that process, so it gets the
// same deadline as a message.
void Win32WindowSystem::SetTopMost(WindowHandle window) {
  const HWND target = ToHwnd(window);
  DWORD processId = 0;
  const DWORD threadId = OwningThread(target, &processId);
  if (threadId == 0) return;
  if (processId == GetCurrentProcessId()) {
    SetWindowPos(target, HWND_TOPMOST, 0, 0, 0, 0, kTopMostFlags);
    return;
  }
  caller_.Call(threadId, [target] {
    return SetWindowPos(target, HWND_TOPMOST, 0, 0, 0, 0, kTopMostFlags) != FALSE;
  });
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
