// The window system over user32. Messages to another process's windows are
// sent with a deadline of our own, so a hung chat client cannot freeze us.
#pragma once

#include <windows.h>

#include "deadline_call.h"
#include "window_system.h"

namespace velmora32 {

// A WindowHandle keeps an HWND's low 32 bits; they are sign-extended back.
HWND ToHwnd(WindowHandle window);
WindowHandle ToWindowHandle(HWND window);

class Win32WindowSystem : public WindowSystem {
 public:
  static constexpr DWORD kDefaultDeadlineMs = 3000;

  explicit Win32WindowSystem(DWORD deadlineMs = kDefaultDeadlineMs);

  WindowHandle FindTopLevel(const std::string& className) override;
  WindowHandle FindChild(WindowHandle parent, WindowHandle childAfter,
                         const std::string& className) override;
  void SendSetText(WindowHandle window, const std::string& text) override;
  std::size_t SendGetTextLength(WindowHandle window) override;
  void SendGetText(WindowHandle window, std::size_t bufferSize, char* buffer) override;
  void SendChar(WindowHandle window, unsigned character) override;
  void SendSysCommand(WindowHandle window, unsigned command) override;
  std::size_t GetTitleLength(WindowHandle window) override;
  void GetTitle(WindowHandle window, char* buffer, std::size_t bufferSize) override;
  void SetTopMost(WindowHandle window) override;
  void ReleaseMouseCapture() override;

  std::string ToAnsi(const std::wstring& text) override;
  std::wstring FromAnsi(const std::string& bytes) override;

 private:
  struct Message;
  // Sends the message and says whether it was handled; a window that is gone,
  // hung or too slow gives false.
  bool Deliver(HWND window, Message& message);

  DeadlineCaller caller_;
};

}  // namespace velmora32
