// NamedAccessible: a window's system object under another name. The form's
// window object takes its system name from the window text, and a text box
// would take its name from a label window it does not have.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <utility>

#include "delegating_accessible.h"

namespace forms {

class NamedAccessible : public DelegatingAccessible {
 public:
  // A parent window given: the object's parent is that window's client
  // object, as the form hands the object out as its child.
  NamedAccessible(IAccessible* system, std::wstring name, HWND parent = nullptr)
      : DelegatingAccessible(system), name_(std::move(name)), parent_(parent) {}

  STDMETHODIMP get_accParent(IDispatch** parent) override;
  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;

 private:
  std::wstring name_;
  HWND parent_;
};

}  // namespace forms
