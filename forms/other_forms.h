// What a form asks of the program's other forms. The registry that holds
// them all (Forms) answers, so that a form knows its base and this, and no
// other form; includes run from the registry to the forms, never back.
#pragma once

#include <string>

namespace forms {

class AutoAway;
class FormBase;

class OtherForms {
 public:
  // The handle and the reason are whatever the dialogs' boxes hold now.
  virtual std::wstring Handle() = 0;
  virtual std::wstring Reason() = 0;
  // The main window comes back (a dialog's OK); the dialog hides itself.
  virtual void ShowMainWindow() = 0;
  // A dialog takes the main window's place until its OK.
  virtual void ShowHandleDialog() = 0;
  virtual void ShowReasonDialog() = 0;
  // FILE: the file menu, which the hidden menu form owns.
  virtual void PopupFileMenu() = 0;
  // The file menu's exit, also for a request to close the main window.
  virtual void Exit() = 0;
  // Auto-away, which the main window keeps, with the user's choice in it.
  virtual AutoAway& autoAway() = 0;

  // What the dialogs' boxes hold when they are made: the remembered texts.
  virtual const std::wstring& RememberedHandle() const = 0;
  virtual const std::wstring& RememberedReason() const = 0;
  // The user confirmed a setting (a dialog's OK, a menu choice): all of them
  // are written; if that fails the user is told why, once for this change,
  // and the program goes on with them in memory.
  virtual void SaveSettings() = 0;
  // A drag of the form has ended: the strip's new place is a confirmed one.
  virtual void FormDragged(FormBase& form) = 0;

 protected:
  ~OtherForms() = default;
};

}  // namespace forms
