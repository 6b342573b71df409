// What a screen reader finds on our forms. The labels are painted, not
// windows, so each form answers WM_GETOBJECT (OBJID_CLIENT) with an
// accessible object of its own that reads the form's labels through its
// AccessibleFormView: a child per label, named by its caption, a push button
// where the label takes a click and static text where it does not, at the
// place the painter uses, and a default action that runs the label's click.
// The system's own object for the window answers everything the labels do
// not change. The window object (OBJID_WINDOW) is the system's under the
// form's name, and each text box keeps the system's objects, given the name
// the design says. FormAccessibleObjects keeps them all for one form.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <vector>

#include "accessible_form_view.h"
#include "delegating_accessible.h"

namespace forms {

class FormClientAccessible;
class NamedAccessible;

// Keeps the accessible objects of a form and its text boxes, one of each kind
// for as long as the window lives, and answers WM_GETOBJECT with them. When
// the window goes they are disconnected: from then on every call answers
// CO_E_OBJNOTCONNECTED and none reads the window.
class FormAccessibleObjects {
 public:
  explicit FormAccessibleObjects(const AccessibleFormView& form) : form_(form) {}
  ~FormAccessibleObjects() { Disconnect(); }
  FormAccessibleObjects(const FormAccessibleObjects&) = delete;
  FormAccessibleObjects& operator=(const FormAccessibleObjects&) = delete;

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
  const AccessibleFormView& form_;
  // Each made at the first question, one reference held.
  FormClientAccessible* client_ = nullptr;
  NamedAccessible* window_ = nullptr;
  std::vector<TextBoxObjects> textBoxes_;
  bool disconnected_ = false;
};

}  // namespace forms
