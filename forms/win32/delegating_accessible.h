// The base of our accessible objects: DelegatingAccessible, which owns a
// reference to the system's object for a window and hands it every call;
// the objects built on it change only what they describe themselves.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace forms {

// IAccessible's id. With MinGW's static linking IID_IAccessible from the
// import library is the address of an import thunk, not the id.
// {618736E0-3C3D-11CF-810C-00AA00389B71}
inline constexpr IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Hands every call to the system's object for the same window and object id.
class DelegatingAccessible : public IAccessible {
 public:
  explicit DelegatingAccessible(IAccessible* system) : system_(system) {}
  virtual ~DelegatingAccessible() { DelegatingAccessible::Disconnect(); }

  // Lets go of the system's object: from now on every call is refused.
  virtual void Disconnect() {
    if (system_) system_->Release();
    system_ = nullptr;
  }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kIidAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references_); }
  STDMETHODIMP_(ULONG) Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: screen readers call the methods themselves.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!system_) return CO_E_OBJNOTCONNECTED;
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return NotImplemented(); }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return NotImplemented();
  }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    return NotImplemented();
  }

  // IAccessible
  STDMETHODIMP get_accParent(IDispatch** parent) override {
    return system_ ? system_->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accChildCount(LONG* count) override {
    return system_ ? system_->get_accChildCount(count) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override {
    return system_ ? system_->get_accChild(child, dispatch) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
    return system_ ? system_->get_accName(child, name) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
    return system_ ? system_->get_accValue(child, value) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override {
    return system_ ? system_->get_accDescription(child, description) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
    return system_ ? system_->get_accRole(child, role) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
    return system_ ? system_->get_accState(child, state) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override {
    return system_ ? system_->get_accHelp(child, help) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return system_ ? system_->get_accHelpTopic(file, child, topic) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_ ? system_->get_accKeyboardShortcut(child, shortcut) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accFocus(VARIANT* focus) override {
    return system_ ? system_->get_accFocus(focus) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accSelection(VARIANT* selection) override {
    return system_ ? system_->get_accSelection(selection) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_ ? system_->get_accDefaultAction(child, action) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP accSelect(LONG flags, VARIANT child) override {
    return system_ ? system_->accSelect(flags, child) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                           VARIANT child) override {
    return system_ ? system_->accLocation(left, top, width, height, child) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return system_ ? system_->accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override {
    return system_ ? system_->accHitTest(x, y, child) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP accDoDefaultAction(VARIANT child) override {
    return system_ ? system_->accDoDefaultAction(child) : CO_E_OBJNOTCONNECTED;
  }
  STDMETHODIMP put_accName(VARIANT, BSTR) override { return NotImplemented(); }
  STDMETHODIMP put_accValue(VARIANT child, BSTR value) override {
    return system_ ? system_->put_accValue(child, value) : CO_E_OBJNOTCONNECTED;
  }

 protected:
  HRESULT NotImplemented() const { return system_ ? E_NOTIMPL : CO_E_OBJNOTCONNECTED; }

  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }
  // A string output, as each of our objects' answers gives it.
  static HRESULT CopyOut(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  IAccessible* system_;

 private:
  LONG references_ = 1;
};

}  // namespace forms
