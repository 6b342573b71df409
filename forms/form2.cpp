/*
 * Builds the handle dialog's design: one text box, filled with the remembered handle, above a
 * single OK label.
 */
#include "form2.h"

#include "form_layouts.h"
#include "resource_ids.h"

namespace forms {

FormDesign Form2::Design() {
  namespace place = layout::handle_dialog;
  FormDesign d = DialogDesign(place::kWidth, place::kHeight, IDR_DIALOG_PICTURE,
                              {forms_.RememberedHandle(), place::kText, L"handle"});
  // The only label, index 0, which kLabel1 names.
  d.labels = {{L"OK?", place::kOk, [this] { Label1_Click(); }, nullptr}};
  d.accessibleName = L"Tarnwick idle: handle";
  d.defaultLabel = kLabel1;  // Enter in the text box is OK?
  return d;
}

}  // namespace forms
