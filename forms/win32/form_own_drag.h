// The program's own drag of a form: a drag with the right, middle or a side
// button, which the system's move loop does not follow alike on every
// Windows and Wine. It owns the drag under way, the Esc hook and which
// form's drag runs innermost on the thread.
#pragma once

#include <windows.h>

namespace forms {

class OwnDrag {
 public:
  OwnDrag() = default;
  OwnDrag(const OwnDrag&) = delete;
  OwnDrag& operator=(const OwnDrag&) = delete;

  // The window to move; nullptr once it is gone, which ends a drag's loop.
  void SetWindow(HWND window) { window_ = window; }
  bool Running() const { return drag_ != nullptr; }

  // Holds the mouse and runs the thread's messages until the button comes up
  // or the capture goes elsewhere; Esc puts the window back.
  void RunPointerDrag(int buttonKey);
  // The drag is over, the window put back where it began or left where it is.
  void EndPointerDrag(bool putBack);
  // The form's mouse messages while a drag may run.
  void OnButtonUp(int buttonKey);
  void OnPointerMove(WPARAM buttonFlags);

 private:
  // The window moves by the pointer's travel from where the drag began.
  struct PointerDrag {
    int buttonKey = 0;
    POINT pointerStartPx = {};
    POINT windowStartPx = {};
    bool over = false;
  };
  void FollowPointer();
  static LRESULT CALLBACK DragKeyHook(int code, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  PointerDrag* drag_ = nullptr;  // until it is over
};

}  // namespace forms
