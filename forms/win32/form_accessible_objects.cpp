/*
 * Answers WM_GETOBJECT for a form and its text boxes with wrappers around the system's standard
 * accessible objects. Each wrapper is made at the first question and holds one reference until
 * Disconnect. Answer serves the form itself. AnswerForTextBoxes subclasses each edit control so
 * that TextBoxProc routes the box's WM_GETOBJECT through AnswerTextBox to TextBoxObject, which
 * also gives the form's client object its boxes through TextBoxClient. A 0 answer lets the system
 * build its own object. The object's address stays on each box until that box's WM_NCDESTROY.
 */
#include "form_accessible_objects.h"

#include "named_accessible.h"

namespace forms {
namespace {

// A text box leads back to its form's objects, and to its system procedure.
constexpr wchar_t kTextBoxObjectsProperty[] = L"TarnwickAccessibleObjects";
constexpr wchar_t kTextBoxProcProperty[] = L"TarnwickAccessibleTextBoxProc";

// A failed creation gives nullptr, which every caller turns into a 0 answer.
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
  // The static local runs CoInitializeEx only on the first call and keeps its result;
  // RPC_E_CHANGED_MODE means COM was already joined in another mode and is still usable.
  static const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return SUCCEEDED(joined) || joined == RPC_E_CHANGED_MODE;
}

}  // namespace

LRESULT FormAccessibleObjects::Answer(WPARAM flags, LPARAM objectId) {
  const LONG id = static_cast<LONG>(objectId);
  if ((id != OBJID_CLIENT && id != OBJID_WINDOW) || !form_.Window() || disconnected_ ||
      !JoinCom()) {
    return 0;
  }
  if (id == OBJID_WINDOW) {
    // A form without a name keeps the system's own window object.
    if (form_.AccessibleName().empty()) return 0;
    if (!window_) {
      IAccessible* system = SystemObject(form_.Window(), OBJID_WINDOW);
      if (!system) return 0;
      window_ = new NamedAccessible(system, form_.AccessibleName());
    }
    // MarshalAndRelease drops one reference, so one is added first; the one held in window_ stays.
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

// The boxes are the system's EDIT controls: a subclass hears their
// WM_GETOBJECT and hands everything else on.
void FormAccessibleObjects::AnswerForTextBoxes() {
  for (int i = 0; i < form_.TextBoxCount(); ++i) {
    const HWND box = form_.TextBox(i);
    // The objects property is set before the procedure is swapped. SetWindowLongPtrW returns the
    // edit control's old procedure, which TextBoxProc reads back from the second property.
    SetPropW(box, kTextBoxObjectsProperty, reinterpret_cast<HANDLE>(this));
    SetPropW(box, kTextBoxProcProperty,
             reinterpret_cast<HANDLE>(SetWindowLongPtrW(
                 box, GWLP_WNDPROC,
                 reinterpret_cast<LONG_PTR>(&FormAccessibleObjects::TextBoxProc))));
  }
}

LRESULT CALLBACK FormAccessibleObjects::TextBoxProc(HWND box, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
  const auto systemProc = reinterpret_cast<WNDPROC>(GetPropW(box, kTextBoxProcProperty));
  auto* objects = reinterpret_cast<FormAccessibleObjects*>(GetPropW(box, kTextBoxObjectsProperty));
  // A message arriving before the old procedure is recorded goes to DefWindowProcW.
  if (!systemProc) return DefWindowProcW(box, message, wParam, lParam);
  if (message == WM_GETOBJECT && objects) {
    // A 0 answer falls through to the edit control's own handling.
    if (const LRESULT answer = objects->AnswerTextBox(box, wParam, lParam)) return answer;
  } else if (message == WM_NCDESTROY) {
    // The subclass is undone at the box's last message, and that message still reaches the system
    // procedure.
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
    RemovePropW(box, kTextBoxProcProperty);
    RemovePropW(box, kTextBoxObjectsProperty);
  }
  return CallWindowProcW(systemProc, box, message, wParam, lParam);
}

LRESULT FormAccessibleObjects::AnswerTextBox(HWND box, WPARAM flags, LPARAM objectId) {
  const LONG id = static_cast<LONG>(objectId);
  if (id != OBJID_CLIENT && id != OBJID_WINDOW) return 0;
  // A window that is not one of the form's boxes gets 0.
  for (int i = 0; i < form_.TextBoxCount(); ++i) {
    if (form_.TextBox(i) != box) continue;
    IAccessible* object = TextBoxObject(i, id);
    if (!object) return 0;
    object->AddRef();
    return MarshalAndRelease(object, flags);
  }
  return 0;
}

IAccessible* FormAccessibleObjects::TextBoxObject(int textBox, LONG objectId) {
  if (disconnected_ || textBox < 0 || textBox >= form_.TextBoxCount() ||
      form_.TextBoxName(textBox).empty() || !JoinCom()) {
    return nullptr;
  }
  // The vector grows to the current box count at the first question, so an index checked above
  // always has a slot.
  if (textBoxes_.size() < static_cast<size_t>(form_.TextBoxCount())) {
    textBoxes_.resize(static_cast<size_t>(form_.TextBoxCount()));
  }
  // The reference binds to the slot, so the assignment below stores the new object there. A failed
  // creation leaves the slot null, and the next question tries again.
  NamedAccessible*& object =
      objectId == OBJID_WINDOW ? textBoxes_[textBox].window : textBoxes_[textBox].client;
  if (!object) {
    IAccessible* system = SystemObject(form_.TextBox(textBox), objectId);
    // Only the client object is given the form window as its parent.
    const HWND parent = objectId == OBJID_CLIENT ? form_.Window() : nullptr;
    if (system) object = new NamedAccessible(system, form_.TextBoxName(textBox), parent);
  }
  return object;
}

// Callers in other programs may hold the objects for long after: each keeps
// its last reference there, answering every call with an error.
void FormAccessibleObjects::Disconnect() {
  // disconnected_ stays set, so Answer and TextBoxObject make nothing new afterwards. A second
  // call finds every pointer null and does nothing.
  disconnected_ = true;
  std::vector<DelegatingAccessible*> objects = {client_, window_};
  for (const TextBoxObjects& box : textBoxes_) {
    objects.push_back(box.window);
    objects.push_back(box.client);
  }
  for (DelegatingAccessible* object : objects) {
    if (!object) continue;
    // Each object is disconnected before our reference goes, so outside holders get errors rather
    // than reaching the window.
    object->Disconnect();
    object->Release();
  }
  client_ = nullptr;
  window_ = nullptr;
  textBoxes_.clear();
}

}  // namespace forms
