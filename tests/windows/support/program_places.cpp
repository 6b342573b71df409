#include "program_places.h"

namespace wintest {

bool PlaceNamed(ProgramForm form, const std::string& name, Place* place) {
  struct Named {
    const char* name;
    Place place;
  };
  static constexpr Named kNamed[] = {
      {"title", places::kTitleStrip}, {"FILE", places::kFile},       {"START", places::kStart},
      {"counter", places::kCounter},  {"STOP", places::kStop},       {"text", places::kHandleText},
      {"OK", places::kHandleOk},      {"title", places::kReasonTitle}, {"text", places::kReasonText},
      {"OK", places::kReasonOk},
  };
  for (const Named& named : kNamed) {
    if (named.place.form == form && name == named.name) {
      *place = named.place;
      return true;
    }
  }
  return false;
}

}  // namespace wintest
