// What a screen reader finds on our forms. The labels are painted, not
// windows, so each form answers WM_GETOBJECT (OBJID_CLIENT) with an
// accessible object of its own that reads the form's label table: a child
// per label, named by its caption, a push button where the label takes a
// click and static text where it does not, at the place the painter uses, and
// a default action that runs the label's click. The system's own object for
// the window answers everything the labels do not change. The text boxes
// keep the system's edit object, given the name the design says.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace forms {

class Win32Form;
class FormAccessible;

// IAccessible's id. With MinGW's static linking IID_IAccessible from the
// import library is the address of an import thunk, not the id.
extern const IID kIidAccessible;

// Keeps one accessible object for a form and answers WM_GETOBJECT with it.
// The object outlives neither its form nor its window: once the form goes,
// it answers every call with an error.
class FormAccessibility {
 public:
  explicit FormAccessibility(Win32Form& form) : form_(form) {}
  ~FormAccessibility();
  FormAccessibility(const FormAccessibility&) = delete;
  FormAccessibility& operator=(const FormAccessibility&) = delete;

  // The answer to WM_GETOBJECT; 0 for objects the system makes itself.
  LRESULT Answer(WPARAM flags, LPARAM objectId);

 private:
  Win32Form& form_;
  FormAccessible* client_ = nullptr;  // made at the first question, one reference held
};

// The answer of a text box to WM_GETOBJECT: for OBJID_CLIENT the system's edit
// object under that name; 0 for the rest.
LRESULT AnswerTextBoxGetObject(HWND textBox, const std::wstring& name, WPARAM flags,
                               LPARAM objectId);

// The object ids of label children: label i is child i + 1 (0 is the form).
inline LONG ChildIdOfLabel(int label) { return label + 1; }

}  // namespace forms
