#include "form2.h"

#include "form_layouts.h"
#include "resource_ids.h"

namespace forms {

FormDesign Form2::Design() {
  namespace place = layout::handle_dialog;
  FormDesign d = DialogDesign(place::kWidth, place::kHeight, IDR_DIALOG_PICTURE,
                              {L"enter handle", place::kText});
  d.labels = {{L"OK?", place::kOk, [this] { Label1_Click(); }, nullptr}};
  return d;
}

}  // namespace forms
