#include "form3.h"

#include "form_layouts.h"
#include "resource_ids.h"

namespace forms {

FormDesign Form3::Design() {
  namespace place = layout::reason_dialog;
  FormDesign d = DialogDesign(place::kWidth, place::kHeight, IDR_MAIN_PICTURE,
                              {L"away", place::kText});
  d.labels = {
      {L"set reason", place::kTitle, nullptr, [this] { Drag(); }},
      {L"OK?", place::kOk, [this] { Label2_Click(); }, nullptr},
  };
  return d;
}

}  // namespace forms
