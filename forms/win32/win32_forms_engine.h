// The forms layer over Win32: user32 windows, GDI painting, system menus and
// message boxes, and the thread's message queue as the event pump.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms_engine.h"
#include "menu_anchor.h"
#include "win32_chat_courier.h"
#include "win32_event_pump.h"
#include "win32_window_system.h"

namespace forms {

class Win32FormsEngine : public FormsEngine {
 public:
  // Pictures and icons come from the resources of `instance`.
  explicit Win32FormsEngine(HINSTANCE instance = GetModuleHandleW(nullptr));

  std::unique_ptr<FormWindow> CreateForm(const FormDesign& design) override;
  std::wstring LastFailureReason() override;
  void PopupMenu(FormWindow& owner, const std::vector<MenuEntry>& entries) override;
  void ShowMessageBox(const std::wstring& text, const std::wstring& title) override;
  void EndProcess(int exitCode) override;
  void StopHandlers() override;
  void SetSessionEndHandler(std::function<void()> onSessionEnd) override;
  velmora32::WindowSystem& Windows() override;
  velmora32::ChatCourier& Courier() override;
  std::uint32_t MsSinceLastInput() override;
  bool OwnLinesShowAsInput() override { return ownLinesShowAsInput_; }
  PointerPlace Pointer() override;
  std::uint64_t MsAsleep() override;

  double MonotonicSeconds() override;
  void DispatchPendingEvents() override;
  void WaitForEvents(double maxSeconds) override;

  // False when Windows refused the class of our forms: no form can be made.
  bool FormClassRegistered() const { return formClassRegistered_; }

  // The message loop; returns the exit code of WM_QUIT.
  int Run();

 private:
  HINSTANCE instance_;
  bool formClassRegistered_;
  bool ownLinesShowAsInput_;  // from the Wine version, which cannot change while we run
  DWORD lastFailure_ = ERROR_SUCCESS;  // the error of the last window or class refused
  std::function<void()> onSessionEnd_;
  bool handlersStopped_ = false;
  MenuAnchor menuAnchor_;  // set by a form's keyboard press, taken by the menu it opens
  velmora32::Win32EventPump pump_;
  velmora32::Win32WindowSystem windows_;
  velmora32::Win32ChatCourier courier_;
};

}  // namespace forms
