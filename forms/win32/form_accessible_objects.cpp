#include "form_accessible_objects.h"

#include "named_accessible.h"

namespace forms {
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

LRESULT FormAccessibleObjects::AnswerTextBox(int textBox, WPARAM flags, LPARAM objectId) {
  const LONG id = static_cast<LONG>(objectId);
  if (id != OBJID_CLIENT && id != OBJID_WINDOW) return 0;
  IAccessible* object = TextBoxObject(textBox, id);
  if (!object) return 0;
  object->AddRef();
  return MarshalAndRelease(object, flags);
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
