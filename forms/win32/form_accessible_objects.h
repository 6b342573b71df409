// What a screen reader finds on our forms. Each form answers WM_GETOBJECT
// (OBJID_CLIENT) with an object of its own, FormClientAccessible, which
// describes the painted labels. The window object (OBJID_WINDOW) is the
// system's under the form's name, and each text box keeps the system's
// objects under the name the design says (NamedAccessible), answering its
// own WM_GETOBJECT with them. FormAccessibleObjects keeps them all for one
// form.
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

  // The answer to the form's WM_GETOBJECT; 0 for objects the system makes
  // itself.
  LRESULT Answer(WPARAM flags, LPARAM objectId);
  // Once the form's text boxes are made: each answers WM_GETOBJECT with its
  // objects from then on, until it goes.
  void AnswerForTextBoxes();
  void Disconnect();

 private:
  struct TextBoxObjects {
    NamedAccessible* window = nullptr;
    NamedAccessible* client = nullptr;
  };
  static LRESULT CALLBACK TextBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT AnswerTextBox(HWND box, WPARAM flags, LPARAM objectId);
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
