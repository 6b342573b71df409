// The form's accessible objects (form_accessible.h): NamedAccessible, the
// system's object under our name; FormClientAccessible, the client area
// with the labels as children; FormAccessibleObjects, which keeps them.
#include "form_accessible.h"

#include <string>
#include <vector>

namespace forms {

namespace {

constexpr wchar_t kPressAction[] = L"Press";

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

BSTR CopyToBstr(const std::wstring& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace

// A window's system object under another name: the form's window object,
// whose system name is the window text, and the text boxes', which would take
// theirs from a label window they do not have.
class NamedAccessible : public DelegatingAccessible {
 public:
  // A parent window given: the object's parent is that window's client
  // object, as the form hands the object out as its child.
  NamedAccessible(IAccessible* system, std::wstring name, HWND parent = nullptr)
      : DelegatingAccessible(system), name_(std::move(name)), parent_(parent) {}

  STDMETHODIMP get_accParent(IDispatch** parent) override {
    if (!parent_ || !system_) return DelegatingAccessible::get_accParent(parent);
    if (!parent) return E_POINTER;
    *parent = nullptr;
    return AccessibleObjectFromWindow(parent_, OBJID_CLIENT, IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }

  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child) || !system_) return DelegatingAccessible::get_accName(child, name);
    if (!name) return E_POINTER;
    *name = CopyToBstr(name_);
    return *name ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::wstring name_;
  HWND parent_;
};

namespace {

IAccessible* SystemObject(HWND window, LONG objectId) {
  IAccessible* system = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, objectId, kIidAccessible,
                                       reinterpret_cast<void**>(&system)))) {
    return nullptr;
  }
  return system;
}

// Answers with the object and drops our reference: the result holds its own.
LRESULT MarshalAndRelease(IAccessible* object, WPARAM flags) {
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
// described here), then the text boxes (their own objects). Every call about
// a text box by its child id is answered by the box's own client object.
class FormClientAccessible : public DelegatingAccessible {
 public:
  FormClientAccessible(IAccessible* system, const AccessibleFormView* form,
                       FormAccessibleObjects* objects)
      : DelegatingAccessible(system), form_(form), objects_(objects) {}

  void Disconnect() override {
    form_ = nullptr;
    objects_ = nullptr;
    DelegatingAccessible::Disconnect();
  }

  STDMETHODIMP get_accChildCount(LONG* count) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!count) return E_POINTER;
    *count = form_->LabelCount() + form_->TextBoxCount();
    return S_OK;
  }

  // A text box is its edit control's object, the same one each time, whose
  // parent is this object: walking down and up gives one tree.
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** dispatch) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!dispatch) return E_POINTER;
    *dispatch = nullptr;
    if (Label(child) >= 0) return S_FALSE;  // a simple element: ask us about it
    const int textBox = TextBox(child);
    if (textBox < 0) return E_INVALIDARG;
    IAccessible* object = objects_->TextBoxObject(textBox, OBJID_CLIENT);
    if (!object) return E_FAIL;
    return object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch));
  }

  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->get_accName(Self(), name);
    if (!name) return E_POINTER;
    *name = nullptr;
    if (IsSelf(child) && !form_->AccessibleName().empty()) {
      *name = CopyToBstr(form_->AccessibleName());
      return *name ? S_OK : E_OUTOFMEMORY;
    }
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accName(child, name);
    *name = CopyToBstr(form_->Label(label).caption);
    return *name ? S_OK : E_OUTOFMEMORY;
  }

  // Labels have no value, description or help.
  STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
    return TextOf(child, value, &IAccessible::get_accValue);
  }
  STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override {
    return TextOf(child, description, &IAccessible::get_accDescription);
  }
  STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override {
    return TextOf(child, help, &IAccessible::get_accHelp);
  }
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->get_accHelpTopic(file, Self(), topic);
    if (Label(child) < 0) return DelegatingAccessible::get_accHelpTopic(file, child, topic);
    if (!file || !topic) return E_POINTER;
    *file = nullptr;
    *topic = -1;
    return S_FALSE;
  }

  // The keys that press a label from anywhere on its form.
  STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) {
      return box->get_accKeyboardShortcut(Self(), shortcut);
    }
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accKeyboardShortcut(child, shortcut);
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    const wchar_t* keys = nullptr;
    if (label == form_->MenuLabel()) keys = L"F10";
    if (label == form_->DefaultLabel()) keys = L"Enter";
    if (!keys) return S_FALSE;
    *shortcut = SysAllocString(keys);
    return *shortcut ? S_OK : E_OUTOFMEMORY;
  }

  STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->get_accRole(Self(), role);
    if (!role) return E_POINTER;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = Pressable(label) ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
  }

  // A form disabled under a message box has every label unavailable.
  STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->get_accState(Self(), state);
    if (!state) return E_POINTER;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accState(child, state);
    LONG bits = 0;
    if (!IsWindowVisible(form_->Window())) bits |= STATE_SYSTEM_INVISIBLE;
    const bool enabled = IsWindowEnabled(form_->Window()) != FALSE;
    if (!enabled) bits |= STATE_SYSTEM_UNAVAILABLE;
    if (Pressable(label)) {
      if (enabled && Focusable(label)) bits |= STATE_SYSTEM_FOCUSABLE;
      if (form_->Label(label).opensMenu) bits |= STATE_SYSTEM_HASPOPUP;
      if (label == form_->FocusLabel() && form_->HasKeyboardFocus()) bits |= STATE_SYSTEM_FOCUSED;
    } else {
      bits |= STATE_SYSTEM_READONLY;
    }
    state->vt = VT_I4;
    state->lVal = bits;
    return S_OK;
  }

  STDMETHODIMP get_accFocus(VARIANT* focus) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!focus) return E_POINTER;
    VariantInit(focus);
    const HWND focused = GetFocus();
    if (focused == form_->Window()) {
      if (!form_->HasKeyboardFocus()) return S_FALSE;  // a form in the background
      focus->vt = VT_I4;
      focus->lVal = form_->FocusLabel() >= 0 ? ChildIdOfLabel(form_->FocusLabel()) : CHILDID_SELF;
      return S_OK;
    }
    for (int i = 0; i < form_->TextBoxCount(); ++i) {
      if (form_->TextBox(i) != focused) continue;
      IDispatch* dispatch = nullptr;
      if (get_accChild(ChildId(TextBoxChildId(i)), &dispatch) == S_OK &&
          dispatch) {
        focus->vt = VT_DISPATCH;
        focus->pdispVal = dispatch;
        return S_OK;
      }
    }
    return S_FALSE;  // VT_EMPTY: the focus lies outside this form
  }

  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->get_accDefaultAction(Self(), action);
    if (!action) return E_POINTER;
    *action = nullptr;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::get_accDefaultAction(child, action);
    if (!Pressable(label)) return S_FALSE;
    *action = SysAllocString(kPressAction);
    return *action ? S_OK : E_OUTOFMEMORY;
  }

  // The click runs after the caller has its answer, as a button's does: it
  // may open a menu or wait for lines, and the caller is another program.
  // A hidden form, or one disabled under a message box, takes no press.
  STDMETHODIMP accDoDefaultAction(VARIANT child) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->accDoDefaultAction(Self());
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::accDoDefaultAction(child);
    const HWND window = form_->Window();
    if (!Pressable(label) || !IsWindowVisible(window) || !IsWindowEnabled(window)) {
      return DISP_E_MEMBERNOTFOUND;
    }
    const BOOL posted =
        PostMessageW(window, kPressLabelMessage, static_cast<WPARAM>(label), TRUE);
    return posted ? S_OK : E_FAIL;
  }

  // A label that takes the keyboard's focus takes it, with its form brought
  // to the front; labels have no selection.
  STDMETHODIMP accSelect(LONG flags, VARIANT child) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->accSelect(flags, Self());
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::accSelect(flags, child);
    if (flags != SELFLAG_TAKEFOCUS || !Pressable(label) || !Focusable(label) ||
        !IsWindowVisible(form_->Window()) || !IsWindowEnabled(form_->Window())) {
      return DISP_E_MEMBERNOTFOUND;
    }
    SendMessageW(form_->Window(), kFocusLabelMessage, static_cast<WPARAM>(label), 0);
    return S_OK;
  }

  STDMETHODIMP put_accValue(VARIANT child, BSTR value) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return box->put_accValue(Self(), value);
    if (Label(child) >= 0) return DISP_E_MEMBERNOTFOUND;
    return DelegatingAccessible::put_accValue(child, value);
  }

  STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                           VARIANT child) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) {
      return box->accLocation(left, top, width, height, Self());
    }
    if (!left || !top || !width || !height) return E_POINTER;
    const int label = Label(child);
    if (label < 0) return DelegatingAccessible::accLocation(left, top, width, height, child);
    const RECT box = form_->Label(label).boxPx;
    POINT origin = {box.left, box.top};
    ClientToScreen(form_->Window(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    return S_OK;
  }

  // The label painted on top at that point, a text box, or the form.
  STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!child) return E_POINTER;
    VariantInit(child);
    POINT at = {x, y};
    RECT client = {};
    ScreenToClient(form_->Window(), &at);
    GetClientRect(form_->Window(), &client);
    if (!PtInRect(&client, at)) return S_FALSE;
    for (int i = 0; i < form_->TextBoxCount(); ++i) {
      RECT box = {};
      GetWindowRect(form_->TextBox(i), &box);
      if (!IsWindowVisible(form_->TextBox(i)) || !PtInRect(&box, POINT{x, y})) continue;
      IDispatch* dispatch = nullptr;
      if (get_accChild(ChildId(TextBoxChildId(i)), &dispatch) == S_OK &&
          dispatch) {
        child->vt = VT_DISPATCH;
        child->pdispVal = dispatch;
        return S_OK;
      }
    }
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    for (int i = form_->LabelCount() - 1; i >= 0; --i) {
      const RECT box = form_->Label(i).boxPx;
      if (PtInRect(&box, at)) {
        child->lVal = ChildIdOfLabel(i);
        break;
      }
    }
    return S_OK;
  }

  // Among the children in their order; from the form to its first or last.
  STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (!end) return E_POINTER;
    VariantInit(end);
    const LONG count = form_->LabelCount() + form_->TextBoxCount();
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
    IDispatch* dispatch = nullptr;
    if (TextBox(ChildId(target)) >= 0 && get_accChild(ChildId(target), &dispatch) == S_OK &&
        dispatch) {
      end->vt = VT_DISPATCH;
      end->pdispVal = dispatch;
      return S_OK;
    }
    end->vt = VT_I4;
    end->lVal = target;
    return S_OK;
  }

 private:
  static VARIANT ChildId(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
  }
  static VARIANT Self() { return ChildId(CHILDID_SELF); }

  // The label a child id names, or -1.
  int Label(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 1) return -1;
    const LONG label = child.lVal - 1;
    return label < form_->LabelCount() ? static_cast<int>(label) : -1;
  }
  int TextBox(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 1) return -1;
    const LONG index = child.lVal - 1;
    if (index < form_->LabelCount()) return -1;
    const LONG textBox = index - form_->LabelCount();
    return textBox < form_->TextBoxCount() ? static_cast<int>(textBox) : -1;
  }
  // The client object of the text box a child id names, or nullptr.
  IAccessible* TextBoxClient(const VARIANT& child) const {
    const int textBox = TextBox(child);
    return textBox < 0 ? nullptr : objects_->TextBoxObject(textBox, OBJID_CLIENT);
  }
  LONG TextBoxChildId(int textBox) const {
    return form_->LabelCount() + textBox + 1;
  }
  bool Pressable(int label) const {
    return form_->Label(label).pressable;
  }
  // Only a form without a text box moves the focus over its labels.
  bool Focusable(int label) const { return Pressable(label) && form_->TextBoxCount() == 0; }

  // A text property that no label has.
  HRESULT TextOf(const VARIANT& child, BSTR* text,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*)) {
    if (!form_) return CO_E_OBJNOTCONNECTED;
    if (IAccessible* box = TextBoxClient(child)) return (box->*read)(Self(), text);
    if (Label(child) < 0) return system_ ? (system_->*read)(child, text) : CO_E_OBJNOTCONNECTED;
    if (!text) return E_POINTER;
    *text = nullptr;
    return S_FALSE;
  }

  const AccessibleFormView* form_;
  FormAccessibleObjects* objects_;  // the keeper of the text boxes' objects
};

LRESULT FormAccessibleObjects::Answer(WPARAM flags, LPARAM objectId) {
  const LONG id = static_cast<LONG>(objectId);
  if ((id != OBJID_CLIENT && id != OBJID_WINDOW) || !form_.Window() || disconnected_ ||
      !JoinCom()) {
    return 0;
  }
  if (id == OBJID_WINDOW) {
    if (form_.AccessibleName().empty()) return 0;
    if (!window_) {
      IAccessible* system = SystemObject(form_.Window(), OBJID_WINDOW);
      if (!system) return 0;
      window_ = new NamedAccessible(system, form_.AccessibleName());
    }
    window_->AddRef();
    return MarshalAndRelease(window_, flags);
  }
  if (!client_) {
    IAccessible* system = SystemObject(form_.Window(), OBJID_CLIENT);
    if (!system) return 0;
    client_ = new FormClientAccessible(system, &form_, this);
  }
  client_->AddRef();
  return MarshalAndRelease(client_, flags);
}

IAccessible* FormAccessibleObjects::TextBoxObject(int textBox, LONG objectId) {
  if (disconnected_ || textBox < 0 || textBox >= form_.TextBoxCount() ||
      form_.TextBoxName(textBox).empty() || !JoinCom()) {
    return nullptr;
  }
  if (textBoxes_.size() < static_cast<size_t>(form_.TextBoxCount())) {
    textBoxes_.resize(static_cast<size_t>(form_.TextBoxCount()));
  }
  NamedAccessible*& object =
      objectId == OBJID_WINDOW ? textBoxes_[textBox].window : textBoxes_[textBox].client;
  if (!object) {
    IAccessible* system = SystemObject(form_.TextBox(textBox), objectId);
    const HWND parent = objectId == OBJID_CLIENT ? form_.Window() : nullptr;
    if (system) object = new NamedAccessible(system, form_.TextBoxName(textBox), parent);
  }
  return object;
}

LRESULT FormAccessibleObjects::AnswerTextBox(int textBox, WPARAM flags, LPARAM objectId) {
  const LONG id = static_cast<LONG>(objectId);
  if (id != OBJID_CLIENT && id != OBJID_WINDOW) return 0;
  IAccessible* object = TextBoxObject(textBox, id);
  if (!object) return 0;
  object->AddRef();
  return MarshalAndRelease(object, flags);
}

// Callers in other programs may hold the objects for long after: each keeps
// its last reference there, answering every call with an error.
void FormAccessibleObjects::Disconnect() {
  disconnected_ = true;
  std::vector<DelegatingAccessible*> objects = {client_, window_};
  for (const TextBoxObjects& box : textBoxes_) {
    objects.push_back(box.window);
    objects.push_back(box.client);
  }
  for (DelegatingAccessible* object : objects) {
    if (!object) continue;
    object->Disconnect();
    object->Release();
  }
  client_ = nullptr;
  window_ = nullptr;
  textBoxes_.clear();
}

}  // namespace forms
