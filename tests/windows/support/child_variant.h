// A child id as the VARIANT that IAccessible's calls take, for the tests that
// reach a form's accessible objects.
#pragma once

#include <windows.h>

#include <oleauto.h>

namespace win_test {

inline VARIANT ChildVariant(LONG childId) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = childId;
  return child;
}

}  // namespace win_test
