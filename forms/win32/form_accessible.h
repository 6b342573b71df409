// What a screen reader finds on our forms. The labels are painted, not
// windows, so each form answers WM_GETOBJECT (OBJID_CLIENT) with an
// accessible object of its own that reads the form's label table: a child
// per label, named by its caption, a push button where the label takes a
// click and static text where it does not, at the place the painter uses, and
// a default action that runs the label's click. The system's own object for
// the window answers everything the labels do not change. The window object
// (OBJID_WINDOW) is the system's under the form's name, and each text box
// keeps the system's objects, given the name the design says.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace forms {

class Win32Form;
class FormAccessible;

// IAccessible's id. With MinGW's static linking IID_IAccessible from the
// import library is the address of an import thunk, not the id.
extern const IID kIidAccessible;

class NamedAccessible;

// Keeps the accessible objects of a form and its text boxes, one of each kind
// for as long as the window lives, and answers WM_GETOBJECT with them. When
// the window goes they are disconnected: from then on every call answers
// CO_E_OBJNOTCONNECTED and none reads the window.
class FormAccessibility {
 public:
  explicit FormAccessibility(Win32Form& form) : form_(form) {}
  ~FormAccessibility() { Disconnect(); }
  FormAccessibility(const FormAccessibility&) = delete;
  FormAccessibility& operator=(const FormAccessibility&) = delete;

  // The answer to WM_GETOBJECT for the form, and for its text box; 0 for
  // objects the system makes itself.
  LRESULT Answer(WPARAM flags, LPARAM objectId);
  LRESULT AnswerTextBox(int textBox, WPARAM flags, LPARAM objectId);
  // The text box's object of that id (OBJID_WINDOW or OBJID_CLIENT), made at
  // the first question; borrowed, or nullptr.
  IAccessible* TextBoxObject(int textBox, LONG objectId);
  void Disconnect();

 private:
  struct TextBoxObjects {
    NamedAccessible* window = nullptr;
    NamedAccessible* client = nullptr;
  };
  Win32Form& form_;
  // Each made at the first question, one reference held.
  FormAccessible* client_ = nullptr;
  NamedAccessible* window_ = nullptr;
  std::vector<TextBoxObjects> textBoxes_;
  bool disconnected_ = false;
};

// The object ids of label children: label i is child i + 1 (0 is the form).
inline LONG ChildIdOfLabel(int label) { return label + 1; }

}  // namespace forms
