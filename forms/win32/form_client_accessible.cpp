#include "form_client_accessible.h"

#include "form_requests.h"

namespace forms {
namespace {

constexpr wchar_t kPressAction[] = L"Press";

VARIANT ChildId(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}
VARIANT Self() { return ChildId(CHILDID_SELF); }

// A string output is set to null before anyone else has it; others are
// left to whoever answers.
void ClearOutput(BSTR* text) { *text = nullptr; }
template <typename Output>
void ClearOutput(Output*) {}

// A text property that no label has.
HRESULT NoText(BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  return S_FALSE;
}

}  // namespace

// The opening every call about one child shares. Refused once disconnected;
// a text box's child id goes to the box's own client object, as its self;
// then the outputs checkedFirst must be there (a string is cleared), and a
// child that is no label goes on to the system's object with forward(object,
// child id). A label is answered by answer(label), which checks whatever
// outputs were not checked first.
template <typename Forward, typename Answer, typename... Outputs>
HRESULT FormClientAccessible::ForChild(const VARIANT& child, Forward forward, Answer answer,
                                       Outputs*... checkedFirst) {
  if (!form_) return CO_E_OBJNOTCONNECTED;
  if (IAccessible* box = ClientOfTextBoxChild(child)) return forward(box, Self());
  if (!(... && (checkedFirst != nullptr))) return E_POINTER;
  (ClearOutput(checkedFirst), ...);
  const int label = Label(child);
  if (label < 0) return system_ ? forward(system_, child) : CO_E_OBJNOTCONNECTED;
  return answer(label);
}

void FormClientAccessible::Disconnect() {
  form_ = nullptr;
  textBoxes_ = nullptr;
  DelegatingAccessible::Disconnect();
}

STDMETHODIMP FormClientAccessible::get_accChildCount(LONG* count) {
  if (!form_) return CO_E_OBJNOTCONNECTED;
  if (!count) return E_POINTER;
  *count = form_->LabelCount() + form_->TextBoxCount();
  return S_OK;
}

// A text box is its edit control's object, the same one each time, whose
// parent is this object: walking down and up gives one tree.
STDMETHODIMP FormClientAccessible::get_accChild(VARIANT child, IDispatch** dispatch) {
  if (!form_) return CO_E_OBJNOTCONNECTED;
  if (!dispatch) return E_POINTER;
  *dispatch = nullptr;
  if (Label(child) >= 0) return S_FALSE;  // a simple element: ask us about it
  const int textBox = TextBox(child);
  if (textBox < 0) return E_INVALIDARG;
  IAccessible* object = textBoxes_->TextBoxClient(textBox);
  if (!object) return E_FAIL;
  return object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch));
}

// The form's own name where it has one; a label's is its caption.
STDMETHODIMP FormClientAccessible::get_accName(VARIANT child, BSTR* name) {
  if (form_ && IsSelf(child) && !form_->AccessibleName().empty()) {
    return CopyOut(form_->AccessibleName(), name);
  }
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->get_accName(id, name); },
      [&](int label) { return CopyOut(form_->Label(label).caption, name); }, name);
}

// Labels have no value, description or help.
STDMETHODIMP FormClientAccessible::get_accValue(VARIANT child, BSTR* value) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->get_accValue(id, value); },
      [&](int) { return NoText(value); });
}
STDMETHODIMP FormClientAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return ForChild(
      child,
      [&](IAccessible* to, VARIANT id) { return to->get_accDescription(id, description); },
      [&](int) { return NoText(description); });
}
STDMETHODIMP FormClientAccessible::get_accHelp(VARIANT child, BSTR* help) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->get_accHelp(id, help); },
      [&](int) { return NoText(help); });
}
STDMETHODIMP FormClientAccessible::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->get_accHelpTopic(file, id, topic); },
      [&](int) -> HRESULT {
        if (!file || !topic) return E_POINTER;
        *file = nullptr;
        *topic = -1;
        return S_FALSE;
      });
}

// The keys that press a label from anywhere on its form.
STDMETHODIMP FormClientAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return ForChild(
      child,
      [&](IAccessible* to, VARIANT id) { return to->get_accKeyboardShortcut(id, shortcut); },
      [&](int label) -> HRESULT {
        if (!shortcut) return E_POINTER;
        *shortcut = nullptr;
        const wchar_t* keys = nullptr;
        if (label == form_->MenuLabel()) keys = L"F10";
        if (label == form_->DefaultLabel()) keys = L"Enter";
        if (!keys) return S_FALSE;
        *shortcut = SysAllocString(keys);
        return *shortcut ? S_OK : E_OUTOFMEMORY;
      });
}

STDMETHODIMP FormClientAccessible::get_accRole(VARIANT child, VARIANT* role) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->get_accRole(id, role); },
      [&](int label) {
        role->vt = VT_I4;
        role->lVal = Pressable(label) ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT;
        return S_OK;
      },
      role);
}

// A form disabled under a message box has every label unavailable.
STDMETHODIMP FormClientAccessible::get_accState(VARIANT child, VARIANT* state) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->get_accState(id, state); },
      [&](int label) {
        LONG bits = 0;
        if (!IsWindowVisible(form_->Window())) bits |= STATE_SYSTEM_INVISIBLE;
        const bool enabled = IsWindowEnabled(form_->Window()) != FALSE;
        if (!enabled) bits |= STATE_SYSTEM_UNAVAILABLE;
        if (Pressable(label)) {
          if (enabled && Focusable(label)) bits |= STATE_SYSTEM_FOCUSABLE;
          if (form_->Label(label).opensMenu) bits |= STATE_SYSTEM_HASPOPUP;
          if (label == form_->FocusLabel() && form_->HasKeyboardFocus()) {
            bits |= STATE_SYSTEM_FOCUSED;
          }
        } else {
          bits |= STATE_SYSTEM_READONLY;
        }
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
      },
      state);
}

STDMETHODIMP FormClientAccessible::get_accFocus(VARIANT* focus) {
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
    if (get_accChild(ChildId(TextBoxChildId(i)), &dispatch) == S_OK && dispatch) {
      focus->vt = VT_DISPATCH;
      focus->pdispVal = dispatch;
      return S_OK;
    }
  }
  return S_FALSE;  // VT_EMPTY: the focus lies outside this form
}

STDMETHODIMP FormClientAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->get_accDefaultAction(id, action); },
      [&](int label) -> HRESULT {
        if (!Pressable(label)) return S_FALSE;
        *action = SysAllocString(kPressAction);
        return *action ? S_OK : E_OUTOFMEMORY;
      },
      action);
}

// The click runs after the caller has its answer, as a button's does: it
// may open a menu or wait for lines, and the caller is another program.
// A hidden form, or one disabled under a message box, takes no press.
STDMETHODIMP FormClientAccessible::accDoDefaultAction(VARIANT child) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->accDoDefaultAction(id); },
      [&](int label) -> HRESULT {
        const HWND window = form_->Window();
        if (!Pressable(label) || !IsWindowVisible(window) || !IsWindowEnabled(window)) {
          return DISP_E_MEMBERNOTFOUND;
        }
        const BOOL posted =
            PostMessageW(window, kPressLabelMessage, static_cast<WPARAM>(label), TRUE);
        return posted ? S_OK : E_FAIL;
      });
}

// A label that takes the keyboard's focus takes it, with its form brought
// to the front; labels have no selection.
STDMETHODIMP FormClientAccessible::accSelect(LONG flags, VARIANT child) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->accSelect(flags, id); },
      [&](int label) -> HRESULT {
        const HWND window = form_->Window();
        if (flags != SELFLAG_TAKEFOCUS || !Pressable(label) || !Focusable(label) ||
            !IsWindowVisible(window) || !IsWindowEnabled(window)) {
          return DISP_E_MEMBERNOTFOUND;
        }
        SendMessageW(window, kFocusLabelMessage, static_cast<WPARAM>(label), 0);
        return S_OK;
      });
}

STDMETHODIMP FormClientAccessible::put_accValue(VARIANT child, BSTR value) {
  return ForChild(
      child, [&](IAccessible* to, VARIANT id) { return to->put_accValue(id, value); },
      [](int) { return DISP_E_MEMBERNOTFOUND; });
}

STDMETHODIMP FormClientAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                               VARIANT child) {
  return ForChild(
      child,
      [&](IAccessible* to, VARIANT id) { return to->accLocation(left, top, width, height, id); },
      [&](int label) {
        const RECT box = form_->Label(label).boxPx;
        POINT origin = {box.left, box.top};
        ClientToScreen(form_->Window(), &origin);
        *left = origin.x;
        *top = origin.y;
        *width = box.right - box.left;
        *height = box.bottom - box.top;
        return S_OK;
      },
      left, top, width, height);
}

// The label painted on top at that point, a text box, or the form.
STDMETHODIMP FormClientAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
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
    if (get_accChild(ChildId(TextBoxChildId(i)), &dispatch) == S_OK && dispatch) {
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
STDMETHODIMP FormClientAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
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

int FormClientAccessible::Label(const VARIANT& child) const {
  if (child.vt != VT_I4 || child.lVal < 1) return -1;
  const LONG label = child.lVal - 1;
  return label < form_->LabelCount() ? static_cast<int>(label) : -1;
}

int FormClientAccessible::TextBox(const VARIANT& child) const {
  if (child.vt != VT_I4 || child.lVal < 1) return -1;
  const LONG index = child.lVal - 1;
  if (index < form_->LabelCount()) return -1;
  const LONG textBox = index - form_->LabelCount();
  return textBox < form_->TextBoxCount() ? static_cast<int>(textBox) : -1;
}

IAccessible* FormClientAccessible::ClientOfTextBoxChild(const VARIANT& child) const {
  const int textBox = TextBox(child);
  return textBox < 0 ? nullptr : textBoxes_->TextBoxClient(textBox);
}

}  // namespace forms
