#include "named_accessible.h"

namespace forms {

STDMETHODIMP NamedAccessible::get_accParent(IDispatch** parent) {
  if (!parent_ || !system_) return DelegatingAccessible::get_accParent(parent);
  if (!parent) return E_POINTER;
  *parent = nullptr;
  return AccessibleObjectFromWindow(parent_, OBJID_CLIENT, IID_IDispatch,
                                    reinterpret_cast<void**>(parent));
}

STDMETHODIMP NamedAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!IsSelf(child) || !system_) return DelegatingAccessible::get_accName(child, name);
  return CopyOut(name_, name);
}

}  // namespace forms
