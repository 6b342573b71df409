// FormClientAccessible: a form's client area as a screen reader meets it.
// The labels are painted, not windows, so this object describes them as
// its children 1 to n (simple elements), read through the form's
// AccessibleFormView: each named by its caption, a push button where it
// takes a click and static text where it does not, at the place the painter
// uses, with a default action that runs its click. The text boxes follow
// as children n + 1 on, each its own object; every call about one by its
// child id is answered by the box's own client object. The system's object
// for the client area answers everything the labels do not change.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include "accessible_form_view.h"
#include "delegating_accessible.h"

namespace forms {

// Where the client object finds a text box's own client object.
class TextBoxClientObjects {
 public:
  // The same object each time, borrowed; nullptr if there is none.
  virtual IAccessible* TextBoxClient(int textBox) = 0;

 protected:
  ~TextBoxClientObjects() = default;
};

class FormClientAccessible : public DelegatingAccessible {
 public:
  FormClientAccessible(IAccessible* system, const AccessibleFormView* form,
                       TextBoxClientObjects* textBoxes)
      : DelegatingAccessible(system), form_(form), textBoxes_(textBoxes) {}

  void Disconnect() override;

  STDMETHODIMP get_accChildCount(LONG* count) override;
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override;
  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
  STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
  STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
  STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
  STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
  STDMETHODIMP get_accFocus(VARIANT* focus) override;
  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
  STDMETHODIMP accDoDefaultAction(VARIANT child) override;
  STDMETHODIMP accSelect(LONG flags, VARIANT child) override;
  STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;
  STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                           VARIANT child) override;
  STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override;
  STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override;

 private:
  template <typename Forward, typename Answer, typename... Outputs>
  HRESULT ForChild(const VARIANT& child, Forward forward, Answer answer,
                   Outputs*... checkedFirst);

  // The label a child id names, or -1; the text box likewise.
  int Label(const VARIANT& child) const;
  int TextBox(const VARIANT& child) const;
  // The client object of the text box a child id names, or nullptr.
  IAccessible* ClientOfTextBoxChild(const VARIANT& child) const;
  LONG TextBoxChildId(int textBox) const { return form_->LabelCount() + textBox + 1; }
  bool Pressable(int label) const { return form_->Label(label).pressable; }
  // Only a form without a text box moves the focus over its labels.
  bool Focusable(int label) const { return Pressable(label) && form_->TextBoxCount() == 0; }

  const AccessibleFormView* form_;
  TextBoxClientObjects* textBoxes_;
};

}  // namespace forms
