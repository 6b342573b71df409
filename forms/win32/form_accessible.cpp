#include "form_accessible.h"

#include <string>
#include <vector>

#include "win32_form.h"

namespace forms {

// {618736E0-3C3D-11CF-810C-00AA00389B71}
const IID kIidAccessible = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

namespace {

constexpr wchar_t kPressAction[] = L"Press";

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

BSTR CopyToBstr(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// Hands every call to the system's object for the same window and object id;
// the classes below change what they describe themselves.
class DelegatingAccessible : public IAccessible {
 public:
  explicit DelegatingAccessible(IAccessible* system) : system_(system) {}
  virtual ~DelegatingAccessible() {
    if (system_) system_->Release();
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
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  STDMETHODIMP get_accParent(IDispatch** parent) override {
    return system_ ? system_->get_accParent(parent) : E_FAIL;
  }
  STDMETHODIMP get_accChildCount(LONG* count) override {
    return system_ ? system_->get_accChildCount(count) : E_FAIL;
  }
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override {
    return system_ ? system_->get_accChild(child, dispatch) : E_FAIL;
  }
  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
    return system_ ? system_->get_accName(child, name) : E_FAIL;
  }
  STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
    return system_ ? system_->get_accValue(child, value) : E_FAIL;
  }
  STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override {
    return system_ ? system_->get_accDescription(child, description) : E_FAIL;
  }
  STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
    return system_ ? system_->get_accRole(child, role) : E_FAIL;
  }
  STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
    return system_ ? system_->get_accState(child, state) : E_FAIL;
  }
  STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override {
    return system_ ? system_->get_accHelp(child, help) : E_FAIL;
  }
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return system_ ? system_->get_accHelpTopic(file, child, topic) : E_FAIL;
  }
  STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_ ? system_->get_accKeyboardShortcut(child, shortcut) : E_FAIL;
  }
  STDMETHODIMP get_accFocus(VARIANT* focus) override {
    return system_ ? system_->get_accFocus(focus) : E_FAIL;
  }
  STDMETHODIMP get_accSelection(VARIANT* selection) override {
    return system_ ? system_->get_accSelection(selection) : E_FAIL;
  }
  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_ ? system_->get_accDefaultAction(child, action) : E_FAIL;
  }
  STDMETHODIMP accSelect(LONG flags, VARIANT child) override {
    return system_ ? system_->accSelect(flags, child) : E_FAIL;
  }
  STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                           VARIANT child) override {
    return system_ ? system_->accLocation(left, top, width, height, child) : E_FAIL;
  }
  STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return system_ ? system_->accNavigate(direction, start, end) : E_FAIL;
  }
  STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override {
    return system_ ? system_->accHitTest(x, y, child) : E_FAIL;
  }
  STDMETHODIMP accDoDefaultAction(VARIANT child) override {
    return system_ ? system_->accDoDefaultAction(child) : E_FAIL;
  }
  STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP put_accValue(VARIANT child, BSTR value) override {
    return system_ ? system_->put_accValue(child, value) : E_FAIL;
  }

 protected:
  IAccessible* system_;

 private:
  LONG references_ = 1;
};

// A window's system object under another name: the text boxes, whose system
// object would take its name from a label window they do not have.
class NamedAccessible : public DelegatingAccessible {
 public:
  NamedAccessible(IAccessible* system, std::wstring name)
      : DelegatingAccessible(system), name_(std::move(name)) {}

  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return DelegatingAccessible::get_accName(child, name);
    if (!name) return E_POINTER;
    *name = CopyToBstr(name_);
    return *name ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::wstring name_;
};

IAccessible* SystemObject(HWND window, LONG objectId) {
  IAccessible* system = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, objectId, kIidAccessible,
                                       reinterpret_cast<void**>(&system)))) {
    return nullptr;
  }
  return system;
}

// Answers with the object and drops our reference: the result holds its own.
LRESULT Hand(IAccessible* object, WPARAM flags) {
  const LRESULT result = LresultFromObject(kIidAccessible, flags, object);
  object->Release();
  return result;
}

// LresultFromObject marshals through COM, which this thread joins once.
bool JoinCom() {
  static const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return SUCCEEDED(joined) || joined == RPC_E_CHANGED_MODE;
}

}  // namespace

// The form's client area: the labels as children 1 to n (simple elements,
// described here), then the text boxes (their own objects).
class FormAccessible : public DelegatingAccessible {
 public:
  FormAccessible(IAccessible* system, Win32Form* form)
      : DelegatingAccessible(system), form_(form) {}

  void Disconnect() { form_ = nullptr; }

  STDMETHODIMP get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    if (!form_) return E_FAIL;
    *count = static_cast<LONG>(form_->labels_.size() + form_->textBoxes_.size());
    return S_OK;
  }

  STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override {
    if (!dispatch) return E_POINTER;
    *dispatch = nullptr;
    if (!form_) return E_FAIL;
    if (Label(child) >= 0) return S_FALSE;  // a simple element: ask us about it
    const int textBox = TextBox(child);
    if (textBox < 0) return E_INVALIDARG;
    return AccessibleObjectFromWindow(form_->textBoxes_[textBox], OBJID_CLIENT, IID_IDispatch,
                                      reinterpret_cast<void**>(dispatch));
  }

  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!form_) return E_FAIL;
    if (IsSelf(child) && !form_->accessibleName_.empty()) {
      *name = CopyToBstr(form_->accessibleName_);
      return *name ? S_OK : E_OUTOFMEMORY;
    }
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accName(child, name);
    *name = CopyToBstr(form_->labels_[label].caption);
    return *name ? S_OK : E_OUTOFMEMORY;
  }

  STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    if (!form_) return E_FAIL;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = Pressable(label) ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
  }

  STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    if (!form_) return E_FAIL;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accState(child, state);
    LONG bits = 0;
    if (!IsWindowVisible(form_->hwnd_)) bits |= STATE_SYSTEM_INVISIBLE;
    if (Pressable(label)) {
      // Only a form without a text box moves the focus over its labels.
      if (form_->textBoxes_.empty()) bits |= STATE_SYSTEM_FOCUSABLE;
      if (form_->labelOpensMenu_[label]) bits |= STATE_SYSTEM_HASPOPUP;
      if (label == form_->focusLabel_ && GetFocus() == form_->hwnd_) bits |= STATE_SYSTEM_FOCUSED;
    } else {
      bits |= STATE_SYSTEM_READONLY;
    }
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
  }

  STDMETHODIMP get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!form_) return E_FAIL;
    const HWND focused = GetFocus();
    if (focused == form_->hwnd_) {
      focus->vt = VT_I4;
      focus->lVal = form_->focusLabel_ >= 0 ? ChildIdOfLabel(form_->focusLabel_) : CHILDID_SELF;
      return S_OK;
    }
    for (size_t i = 0; i < form_->textBoxes_.size(); ++i) {
      if (form_->textBoxes_[i] != focused) continue;
      VARIANT child;
      child.vt = VT_I4;
      child.lVal = TextBoxChildId(static_cast<int>(i));
      IDispatch* dispatch = nullptr;
      if (get_accChild(child, &dispatch) == S_OK && dispatch) {
        focus->vt = VT_DISPATCH;
        focus->pdispVal = dispatch;
        return S_OK;
      }
    }
    return S_FALSE;  // VT_EMPTY: the focus lies outside this form
  }

  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    if (!form_) return E_FAIL;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accDefaultAction(child, action);
    if (!Pressable(label)) return S_FALSE;
    *action = SysAllocString(kPressAction);
    return *action ? S_OK : E_OUTOFMEMORY;
  }

  // The click runs after the caller has its answer, as a button's does: it
  // may open a menu or wait for lines, and the caller is another program.
  STDMETHODIMP accDoDefaultAction(VARIANT child) override {
    if (!form_) return E_FAIL;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::accDoDefaultAction(child);
    if (!Pressable(label) || !IsWindowVisible(form_->hwnd_)) return DISP_E_MEMBERNOTFOUND;
    return form_->PressLabelLater(label) ? S_OK : E_FAIL;
  }

  STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                           VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    if (!form_) return E_FAIL;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::accLocation(left, top, width, height, child);
    const RECT& box = form_->labels_[label].boxPx;
    POINT origin = {box.left, box.top};
    ClientToScreen(form_->hwnd_, &origin);
    *left = origin.x;
    *top = origin.y;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    return S_OK;
  }

  // The label painted on top at that point, a text box, or the form.
  STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!form_) return E_FAIL;
    POINT at = {x, y};
    RECT client = {};
    ScreenToClient(form_->hwnd_, &at);
    GetClientRect(form_->hwnd_, &client);
    if (!PtInRect(&client, at)) return S_FALSE;
    for (size_t i = 0; i < form_->textBoxes_.size(); ++i) {
      RECT box = {};
      GetWindowRect(form_->textBoxes_[i], &box);
      if (!IsWindowVisible(form_->textBoxes_[i]) || !PtInRect(&box, POINT{x, y})) continue;
      VARIANT id;
      id.vt = VT_I4;
      id.lVal = TextBoxChildId(static_cast<int>(i));
      IDispatch* dispatch = nullptr;
      if (get_accChild(id, &dispatch) == S_OK && dispatch) {
        child->vt = VT_DISPATCH;
        child->pdispVal = dispatch;
        return S_OK;
      }
    }
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    for (int i = static_cast<int>(form_->labels_.size()) - 1; i >= 0; --i) {
      if (PtInRect(&form_->labels_[i].boxPx, at)) {
        child->lVal = ChildIdOfLabel(i);
        break;
      }
    }
    return S_OK;
  }

  // Among the children in their order; from the form to its first or last.
  STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    if (!form_) return E_FAIL;
    const LONG count = static_cast<LONG>(form_->labels_.size() + form_->textBoxes_.size());
    LONG target = 0;
    if (IsSelf(start)) {
      if (direction == NAVDIR_FIRSTCHILD) {
        target = 1;
      } else if (direction == NAVDIR_LASTCHILD) {
        target = count;
      } else {
        return DelegatingAccessible::accNavigate(direction, start, end);
      }
    } else if (start.vt == VT_I4 && start.lVal >= 1 && start.lVal <= count) {
      if (direction == NAVDIR_NEXT) {
        target = start.lVal + 1;
      } else if (direction == NAVDIR_PREVIOUS) {
        target = start.lVal - 1;
      } else {
        return S_FALSE;
      }
    } else {
      return E_INVALIDARG;
    }
    if (target < 1 || target > count) return S_FALSE;
    VARIANT id;
    id.vt = VT_I4;
    id.lVal = target;
    IDispatch* dispatch = nullptr;
    if (TextBox(id) >= 0 && get_accChild(id, &dispatch) == S_OK && dispatch) {
      end->vt = VT_DISPATCH;
      end->pdispVal = dispatch;
      return S_OK;
    }
    end->vt = VT_I4;
    end->lVal = target;
    return S_OK;
  }

 private:
  // The label a child id names, or -1.
  int Label(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 1) return -1;
    const size_t label = static_cast<size_t>(child.lVal - 1);
    return label < form_->labels_.size() ? static_cast<int>(label) : -1;
  }
  int TextBox(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 1) return -1;
    const size_t index = static_cast<size_t>(child.lVal - 1);
    if (index < form_->labels_.size()) return -1;
    const size_t textBox = index - form_->labels_.size();
    return textBox < form_->textBoxes_.size() ? static_cast<int>(textBox) : -1;
  }
  LONG TextBoxChildId(int textBox) const {
    return static_cast<LONG>(form_->labels_.size()) + textBox + 1;
  }
  bool Pressable(int label) const {
    return static_cast<bool>(form_->labelHandlers_[label].onClick);
  }

  Win32Form* form_;
};

FormAccessibility::~FormAccessibility() {
  if (!client_) return;
  client_->Disconnect();
  client_->Release();
}

LRESULT FormAccessibility::Answer(WPARAM flags, LPARAM objectId) {
  if (static_cast<LONG>(objectId) != OBJID_CLIENT || !form_.hwnd_ || !JoinCom()) return 0;
  if (!client_) {
    IAccessible* system = SystemObject(form_.hwnd_, OBJID_CLIENT);
    if (!system) return 0;
    client_ = new FormAccessible(system, &form_);
  }
  client_->AddRef();
  return Hand(client_, flags);
}

LRESULT AnswerTextBoxGetObject(HWND textBox, const std::wstring& name, WPARAM flags,
                               LPARAM objectId) {
  if (static_cast<LONG>(objectId) != OBJID_CLIENT || name.empty() || !JoinCom()) return 0;
  IAccessible* system = SystemObject(textBox, OBJID_CLIENT);
  if (!system) return 0;
  return Hand(new NamedAccessible(system, name), flags);
}

}  // namespace forms
