// On-screen pedals and arrows: held per pointer, so that a second finger
// on the same button does not let go of it when the first lifts.
#include <array>

#include "engine/core/enum_codec.h"
#include "platform/vehicle.h"

namespace curbside {

namespace {
constexpr std::array<const char*, 5> kActionNames = {"Accelerate", "Brake", "SteerLeft",
                                                     "SteerRight", "Handbrake"};
}  // namespace

CURBSIDE_REGISTER_COMPONENT(DriveButton, Field("action", &DriveButton::action))

void FieldCodec<DriveAction>::Read(DriveAction& out, const nlohmann::json& value,
                                   FieldReadContext&) {
  out = detail::ReadEnumName<DriveAction>(kActionNames, value);
}

void FieldCodec<DriveAction>::Write(DriveAction value, nlohmann::json& out) {
  out = detail::WriteEnumName(kActionNames, value);
}

void DriveButton::OnPointerDown(const PointerEventData& event) {
  pointers_.insert(event.pointerId);
}

void DriveButton::OnPointerUp(const PointerEventData& event) {
  pointers_.erase(event.pointerId);
}

// Hidden controls let go: their pointers' ups may never reach them.
void DriveButton::OnDisable() {
  pointers_.clear();
}

}  // namespace curbside
