/*
 * Builds the reason dialog's design: a title label that drags the dialog, a text box filled with
 * the remembered reason, and OK.
 */
#include "form3.h"

#include "form_layouts.h"
#include "resource_ids.h"

namespace forms {

FormDesign Form3::Design() {
  namespace place = layout::reason_dialog;
  FormDesign d = DialogDesign(place::kWidth, place::kHeight, IDR_MAIN_PICTURE,
                              {forms_.RememberedReason(), place::kText, L"reason"});
  // Their order gives the indices: the title is kLabel1, OK kLabel2.
  d.labels = {
      {L"set reason", place::kTitle, nullptr, [this] { Drag(); }},
      {L"OK?", place::kOk, [this] { Label2_Click(); }, nullptr},
  };
  d.accessibleName = L"Tarnwick idle: reason";
  d.defaultLabel = kLabel2;  // Enter in the text box is OK?
  return d;
}

}  // namespace forms
