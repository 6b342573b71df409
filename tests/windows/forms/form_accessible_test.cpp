// A form's accessible objects once the form has gone: a screen reader in
// another process may hold them for long after, and each must refuse every
// call without reading the window.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "child_variant.h"
#include "delegating_accessible.h"
#include "forms_test_fixture.h"

namespace forms_test {
namespace {

using win_test::ChildVariant;

IAccessible* ObjectOf(HWND window, LONG objectId) {
  IAccessible* object = nullptr;
  AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), forms::kIidAccessible,
                             reinterpret_cast<void**>(&object));
  return object;
}

// Every IAccessible call, each with the child id given; outputs that a
// wrong answer might fill are freed.
using Call = std::function<HRESULT(IAccessible*, LONG child)>;
const std::vector<std::pair<const char*, Call>>& EveryCall() {
  static const std::vector<std::pair<const char*, Call>> calls = {
      {"get_accParent", [](IAccessible* a, LONG) {
         IDispatch* d = nullptr;
         const HRESULT r = a->get_accParent(&d);
         if (d) d->Release();
         return r;
       }},
      {"get_accChildCount", [](IAccessible* a, LONG) {
         LONG count = 0;
         return a->get_accChildCount(&count);
       }},
      {"get_accChild", [](IAccessible* a, LONG c) {
         IDispatch* d = nullptr;
         const HRESULT r = a->get_accChild(ChildVariant(c), &d);
         if (d) d->Release();
         return r;
       }},
      {"get_accName", [](IAccessible* a, LONG c) {
         BSTR s = nullptr;
         const HRESULT r = a->get_accName(ChildVariant(c), &s);
         SysFreeString(s);
         return r;
       }},
      {"get_accValue", [](IAccessible* a, LONG c) {
         BSTR s = nullptr;
         const HRESULT r = a->get_accValue(ChildVariant(c), &s);
         SysFreeString(s);
         return r;
       }},
      {"get_accDescription", [](IAccessible* a, LONG c) {
         BSTR s = nullptr;
         const HRESULT r = a->get_accDescription(ChildVariant(c), &s);
         SysFreeString(s);
         return r;
       }},
      {"get_accRole", [](IAccessible* a, LONG c) {
         VARIANT v;
         VariantInit(&v);
         const HRESULT r = a->get_accRole(ChildVariant(c), &v);
         VariantClear(&v);
         return r;
       }},
      {"get_accState", [](IAccessible* a, LONG c) {
         VARIANT v;
         VariantInit(&v);
         const HRESULT r = a->get_accState(ChildVariant(c), &v);
         VariantClear(&v);
         return r;
       }},
      {"get_accHelp", [](IAccessible* a, LONG c) {
         BSTR s = nullptr;
         const HRESULT r = a->get_accHelp(ChildVariant(c), &s);
         SysFreeString(s);
         return r;
       }},
      {"get_accHelpTopic", [](IAccessible* a, LONG c) {
         BSTR s = nullptr;
         LONG topic = 0;
         const HRESULT r = a->get_accHelpTopic(&s, ChildVariant(c), &topic);
         SysFreeString(s);
         return r;
       }},
      {"get_accKeyboardShortcut", [](IAccessible* a, LONG c) {
         BSTR s = nullptr;
         const HRESULT r = a->get_accKeyboardShortcut(ChildVariant(c), &s);
         SysFreeString(s);
         return r;
       }},
      {"get_accFocus", [](IAccessible* a, LONG) {
         VARIANT v;
         VariantInit(&v);
         const HRESULT r = a->get_accFocus(&v);
         VariantClear(&v);
         return r;
       }},
      {"get_accSelection", [](IAccessible* a, LONG) {
         VARIANT v;
         VariantInit(&v);
         const HRESULT r = a->get_accSelection(&v);
         VariantClear(&v);
         return r;
       }},
      {"get_accDefaultAction", [](IAccessible* a, LONG c) {
         BSTR s = nullptr;
         const HRESULT r = a->get_accDefaultAction(ChildVariant(c), &s);
         SysFreeString(s);
         return r;
       }},
      {"accSelect", [](IAccessible* a, LONG c) {
         return a->accSelect(SELFLAG_TAKEFOCUS, ChildVariant(c));
       }},
      {"accLocation", [](IAccessible* a, LONG c) {
         LONG x = 0, y = 0, w = 0, h = 0;
         return a->accLocation(&x, &y, &w, &h, ChildVariant(c));
       }},
      {"accNavigate", [](IAccessible* a, LONG c) {
         VARIANT v;
         VariantInit(&v);
         const HRESULT r = a->accNavigate(NAVDIR_NEXT, ChildVariant(c), &v);
         VariantClear(&v);
         return r;
       }},
      {"accHitTest", [](IAccessible* a, LONG) {
         VARIANT v;
         VariantInit(&v);
         const HRESULT r = a->accHitTest(10, 10, &v);
         VariantClear(&v);
         return r;
       }},
      {"accDoDefaultAction", [](IAccessible* a, LONG c) {
         return a->accDoDefaultAction(ChildVariant(c));
       }},
      {"put_accName", [](IAccessible* a, LONG c) {
         return a->put_accName(ChildVariant(c), nullptr);
       }},
      {"put_accValue", [](IAccessible* a, LONG c) {
         return a->put_accValue(ChildVariant(c), nullptr);
       }},
  };
  return calls;
}

// Suites named for what they check, each on the FormsTest fixture.
using AccessibleObjects = FormsTest;

TEST_F(AccessibleObjects, RefuseEveryCallOnceTheirWindowIsGone) {
  int clicks = 0;
  FormDesign design = Design(120, 60);
  design.accessibleName = L"Test form";
  design.labels.push_back({L"OK?", PixelRect(5, 32, 40, 20), [&] { ++clicks; }, nullptr});
  design.textBoxes.push_back({L"text", PixelRect(5, 5, 90, 22), L"box"});
  auto form = engine_.CreateForm(design);
  const HWND window = Hwnd(*form);
  const HWND box = FindWindowExW(window, nullptr, L"Edit", nullptr);
  // The form's client and window objects and the text box's two, each
  // with a child id it knows.
  struct Held {
    const char* what;
    IAccessible* object;
    LONG child;
  };
  Held held[] = {{"form client", ObjectOf(window, OBJID_CLIENT), 1},
                 {"form window", ObjectOf(window, OBJID_WINDOW), CHILDID_SELF},
                 {"box window", ObjectOf(box, OBJID_WINDOW), CHILDID_SELF},
                 {"box client", ObjectOf(box, OBJID_CLIENT), CHILDID_SELF}};
  for (const Held& h : held) {
    ASSERT_NE(h.object, nullptr) << h.what;
    BSTR name = nullptr;
    EXPECT_EQ(h.object->get_accName(ChildVariant(h.child), &name), S_OK) << h.what;
    SysFreeString(name);
  }

  form.reset();
  ASSERT_FALSE(IsWindow(window));
  for (const Held& h : held) {
    for (const auto& [name, call] : EveryCall()) {
      EXPECT_EQ(call(h.object, h.child), CO_E_OBJNOTCONNECTED) << h.what << ": " << name;
    }
    h.object->Release();
  }
  PumpFor(0.05);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace forms_test
