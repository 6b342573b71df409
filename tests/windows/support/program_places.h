// Where a user clicks on the program's forms, in client pixels: the boxes of
// the forms' own labels and text boxes (form_layouts.h), converted from twips
// as the forms layer converts them.
#pragma once

#include <windows.h>

#include <string>

#include "form_layouts.h"

namespace wintest {

enum class ProgramForm { kMain, kHandleDialog, kReasonDialog };

struct Place {
  ProgramForm form;
  forms::TwipsRect rect;

  constexpr RECT BoxPx() const {
    const LONG left = forms::TwipsToPixels(rect.left);
    const LONG top = forms::TwipsToPixels(rect.top);
    return {left, top, left + forms::TwipsToPixels(rect.width),
            top + forms::TwipsToPixels(rect.height)};
  }
  constexpr POINT CentrePx() const {
    const RECT box = BoxPx();
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
};

constexpr SIZE ClientSizePx(ProgramForm form) {
  namespace layout = forms::layout;
  switch (form) {
    case ProgramForm::kMain:
      return {forms::TwipsToPixels(layout::main_window::kWidth),
              forms::TwipsToPixels(layout::main_window::kHeight)};
    case ProgramForm::kHandleDialog:
      return {forms::TwipsToPixels(layout::handle_dialog::kWidth),
              forms::TwipsToPixels(layout::handle_dialog::kHeight)};
    case ProgramForm::kReasonDialog:
      return {forms::TwipsToPixels(layout::reason_dialog::kWidth),
              forms::TwipsToPixels(layout::reason_dialog::kHeight)};
  }
  return {};
}

namespace places {
namespace layout = forms::layout;
constexpr Place kTitleStrip = {ProgramForm::kMain, layout::main_window::kTitleStrip};
constexpr Place kFile = {ProgramForm::kMain, layout::main_window::kFile};
constexpr Place kStart = {ProgramForm::kMain, layout::main_window::kStart};
constexpr Place kCounter = {ProgramForm::kMain, layout::main_window::kCounter};
constexpr Place kStop = {ProgramForm::kMain, layout::main_window::kStop};
constexpr Place kHandleText = {ProgramForm::kHandleDialog, layout::handle_dialog::kText};
constexpr Place kHandleOk = {ProgramForm::kHandleDialog, layout::handle_dialog::kOk};
constexpr Place kReasonTitle = {ProgramForm::kReasonDialog, layout::reason_dialog::kTitle};
constexpr Place kReasonText = {ProgramForm::kReasonDialog, layout::reason_dialog::kText};
constexpr Place kReasonOk = {ProgramForm::kReasonDialog, layout::reason_dialog::kOk};
}  // namespace places

// A place by the name the demo driver takes: "title", "FILE", "START",
// "counter" and "STOP" on the main window; "text" and "OK" on each dialog,
// and "title" on the reason dialog. False if the form has no such place.
bool PlaceNamed(ProgramForm form, const std::string& name, Place* place);

}  // namespace wintest
