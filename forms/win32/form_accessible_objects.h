// What a screen reader finds on our forms. Each form answers WM_GETOBJECT
// (OBJID_CLIENT) with an object of its own, FormClientAccessible, which
// describes the painted labels. The window object (OBJID_WINDOW) is the
// system's under the form's name, and each text box keeps the system's
// objects under the name the design says (NamedAccessible).
// FormAccessibleObjects keeps them all for one form.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <vector>

#include "accessible_form_view.h"
#include "form_client_accessible.h"

namespace forms {

class NamedAccessible;

// Keeps the accessible objects of a form and its text boxes, one of each kind
// for as long as the window lives, and answers WM_GETOBJECT with them. When
// the window goes they are disconnected: from then on every call answers
// CO_E_OBJNOTCONNECTED and none reads the window.
class FormAccessibleObjects : private TextBoxClientObjects {
 public:
  explicit FormAccessibleObjects(const AccessibleFormView& form) : form_(form) {}
  ~FormAccessibleObjects() { Disconnect(); }
  FormAccessibleObjects(const FormAccessibleObjects&) = delete;
  FormAccessibleObjects& operator=(const FormAccessibleObjects&) = delete;

  // The answer to WM_GETOBJECT for the form, and for its text box; 0 for
  // objects the system makes itself.
  LRESULT Answer(WPARAM flags, LPARAM objectId);
  LRESULT AnswerTextBox(int textBox, WPARAM flags, LPARAM objectId);
  void Disconnect();

 private:
  struct TextBoxObjects {
    NamedAccessible* window = nullptr;
    NamedAccessible* client = nullptr;
  };
  // The text box's object of that id (OBJID_WINDOW or OBJID_CLIENT), made at
  // the first question; borrowed, or nullptr.
  IAccessible* TextBoxObject(int textBox, LONG objectId);
  IAccessible* TextBoxClient(int textBox) override {
    return TextBoxObject(textBox, OBJID_CLIENT);
  }

  const AccessibleFormView& form_;
  // Each made at the first question, one reference held.
  FormClientAccessible* client_ = nullptr;
  NamedAccessible* window_ = nullptr;
  std::vector<TextBoxObjects> textBoxes_;
  bool disconnected_ = false;
};

}  // namespace forms
