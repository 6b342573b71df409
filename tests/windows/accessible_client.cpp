#include "accessible_client.h"

#include <utility>

#include "child_variant.h"
#include "wait.h"

namespace win_test {
namespace {

std::wstring TakeBstr(BSTR text) {
  std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return result;
}

}  // namespace

Accessible::Accessible(const Accessible& other) : object_(other.object_) {
  if (object_) object_->AddRef();
}

Accessible& Accessible::operator=(Accessible other) {
  std::swap(object_, other.object_);
  return *this;
}

Accessible::~Accessible() {
  if (object_) object_->Release();
}

Accessible Accessible::OfWindow(HWND window, LONG objectId) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), kIidAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return Accessible();
  }
  return Accessible(object);
}

bool SameObject(const Accessible& one, const Accessible& other) {
  if (!one || !other) return false;
  IUnknown* first = nullptr;
  IUnknown* second = nullptr;
  const bool same = SUCCEEDED(one.Get()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&first))) &&
                    SUCCEEDED(other.Get()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&second))) &&
                    first == second;
  if (first) first->Release();
  if (second) second->Release();
  return same;
}

Accessible Parent(const Accessible& object) {
  IDispatch* dispatch = nullptr;
  if (!object || object.Get()->get_accParent(&dispatch) != S_OK || !dispatch) return Accessible();
  IAccessible* parent = nullptr;
  const HRESULT queried = dispatch->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&parent));
  dispatch->Release();
  return SUCCEEDED(queried) ? Accessible(parent) : Accessible();
}

Element ChildElement(const Accessible& parent, LONG childId) {
  IDispatch* dispatch = nullptr;
  if (parent && parent.Get()->get_accChild(ChildVariant(childId), &dispatch) == S_OK && dispatch) {
    IAccessible* own = nullptr;
    const HRESULT queried =
        dispatch->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&own));
    dispatch->Release();
    if (SUCCEEDED(queried)) return {Accessible(own), CHILDID_SELF};
  }
  return {parent, childId};
}

LONG ChildCount(const Accessible& object) {
  LONG count = -1;
  if (!object || FAILED(object.Get()->get_accChildCount(&count))) return -1;
  return count;
}

std::wstring Name(const Element& element) {
  BSTR name = nullptr;
  if (!element.object || element.object.Get()->get_accName(ChildVariant(element.childId), &name) != S_OK) {
    return L"(none)";
  }
  return TakeBstr(name);
}

std::wstring Value(const Element& element) {
  BSTR value = nullptr;
  if (!element.object ||
      element.object.Get()->get_accValue(ChildVariant(element.childId), &value) != S_OK) {
    return L"(none)";
  }
  return TakeBstr(value);
}

LONG Role(const Element& element) {
  VARIANT role;
  VariantInit(&role);
  if (!element.object || FAILED(element.object.Get()->get_accRole(ChildVariant(element.childId), &role)) ||
      role.vt != VT_I4) {
    VariantClear(&role);
    return -1;
  }
  return role.lVal;
}

LONG State(const Element& element) {
  VARIANT state;
  VariantInit(&state);
  if (!element.object ||
      FAILED(element.object.Get()->get_accState(ChildVariant(element.childId), &state)) ||
      state.vt != VT_I4) {
    VariantClear(&state);
    return -1;
  }
  return state.lVal;
}

std::wstring DefaultAction(const Element& element) {
  BSTR action = nullptr;
  if (!element.object ||
      element.object.Get()->get_accDefaultAction(ChildVariant(element.childId), &action) != S_OK) {
    SysFreeString(action);
    return L"";
  }
  return TakeBstr(action);
}

RECT Location(const Element& element) {
  LONG left = 0, top = 0, width = 0, height = 0;
  if (!element.object || element.object.Get()->accLocation(&left, &top, &width, &height,
                                                           ChildVariant(element.childId)) != S_OK) {
    return {};
  }
  return {left, top, left + width, top + height};
}

bool DoDefaultAction(const Element& element) {
  return element.object &&
         element.object.Get()->accDoDefaultAction(ChildVariant(element.childId)) == S_OK;
}

LONG FocusedChild(const Accessible& object) {
  VARIANT focus;
  VariantInit(&focus);
  if (!object || object.Get()->get_accFocus(&focus) != S_OK) return -1;
  const LONG child = focus.vt == VT_I4 ? focus.lVal : -1;
  VariantClear(&focus);
  return child;
}

LONG ChildAt(const Accessible& object, POINT screenPx) {
  VARIANT hit;
  VariantInit(&hit);
  if (!object || object.Get()->accHitTest(screenPx.x, screenPx.y, &hit) != S_OK) return -1;
  const LONG child = hit.vt == VT_I4 ? hit.lVal : -1;
  VariantClear(&hit);
  return child;
}

WinEventRecorder* WinEventRecorder::recording_ = nullptr;

WinEventRecorder::WinEventRecorder(DWORD processId, DWORD firstEvent, DWORD lastEvent) {
  recording_ = this;
  hook_ = SetWinEventHook(firstEvent, lastEvent, nullptr, &WinEventRecorder::OnEvent, processId,
                          0, WINEVENT_OUTOFCONTEXT);
}

WinEventRecorder::~WinEventRecorder() {
  if (hook_) UnhookWinEvent(hook_);
  recording_ = nullptr;
}

void CALLBACK WinEventRecorder::OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId,
                                        LONG childId, DWORD, DWORD) {
  if (recording_) recording_->events_.push_back({event, window, objectId, childId});
}

bool WinEventRecorder::WaitFor(DWORD event, HWND window, LONG objectId, LONG childId,
                               DWORD timeoutMs) {
  return WaitUntilTakingInMessages(
      [&] {
        for (size_t i = 0; i < events_.size(); ++i) {
          const Event& seen = events_[i];
          if (seen.event == event && seen.window == window && seen.objectId == objectId &&
              seen.childId == childId) {
            events_.erase(events_.begin(), events_.begin() + i + 1);
            return true;
          }
        }
        return false;
      },
      timeoutMs);
}

}  // namespace win_test
