// The window-system operations that drive another program's windows, behind an
// interface of our own so that tests can serve them from a simulated desktop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora32 {

// A window's handle. On 64-bit Windows the low 32 bits of an HWND identify the
// window; the adapter sign-extends them back. 0 means none or not found.
using WindowHandle = std::uint32_t;

// Each member mirrors one user32 call, 8-bit ("A") variant. Texts are bytes in
// the system's 8-bit code page. Handles that are 0 or gone give 0 or nothing.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // FindWindowA(className, nullptr)
  virtual WindowHandle FindTopLevel(const std::string& className) = 0;
  // FindWindowExA(parent, childAfter, className, nullptr)
  virtual WindowHandle FindChild(WindowHandle parent, WindowHandle childAfter,
                                 const std::string& className) = 0;
  // SendMessageA(window, WM_SETTEXT, 0, text)
  virtual void SendSetText(WindowHandle window, const std::string& text) = 0;
  // SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)
  virtual std::size_t SendGetTextLength(WindowHandle window) = 0;
  // SendMessageA(window, WM_GETTEXT, bufferSize, buffer)
  virtual void SendGetText(WindowHandle window, std::size_t bufferSize, char* buffer) = 0;
  // SendMessageA(window, WM_CHAR, character, 0)
  virtual void SendChar(WindowHandle window, unsigned character) = 0;
  // SendMessageA(window, WM_SYSCOMMAND, command, 0)
  virtual void SendSysCommand(WindowHandle window, unsigned command) = 0;
  // GetWindowTextLengthA(window)
  virtual std::size_t GetTitleLength(WindowHandle window) = 0;
  // GetWindowTextA(window, buffer, bufferSize)
  virtual void GetTitle(WindowHandle window, char* buffer, std::size_t bufferSize) = 0;
  // SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)
  virtual void SetTopMost(WindowHandle window) = 0;
  // ReleaseCapture()
  virtual void ReleaseMouseCapture() = 0;

  // Conversions to and from the system's 8-bit code page. Characters the code
  // page lacks are replaced the way the system replaces them.
  virtual std::string ToAnsi(const std::wstring& text) = 0;
  virtual std::wstring FromAnsi(const std::string& bytes) = 0;
};

}  // namespace velmora32
