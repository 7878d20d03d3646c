// A text label laid out in its rectangle.
#include <array>

#include "engine/core/enum_codec.h"
#include "platform/engine/ui.h"

namespace curbside {
namespace {
// In the order of TextAnchor.
constexpr std::array<const char*, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

// The first two fields live in the Graphic base but are registered here, as Image and RawImage
// also do, so each widget type carries its full list.
CURBSIDE_REGISTER_COMPONENT(Text, Field("color", &Graphic::color),
                            Field("raycastTarget", &Graphic::raycastTarget),
                            Field("text", &Text::text), Field("fontSize", &Text::fontSize),
                            Field("alignment", &Text::alignment), Field("bold", &Text::bold))

void FieldCodec<TextAnchor>::Read(TextAnchor& out, const nlohmann::json& value, FieldReadContext&) {
  // The alignment is stored by name, for example "MiddleCenter", so scene data doesn't depend on
  // the enum's numbers.
  out = detail::ReadEnumName<TextAnchor>(kAnchorNames, value);
}

// Shares kAnchorNames with Read; a new anchor needs its name at the matching position there.
void FieldCodec<TextAnchor>::Write(TextAnchor value, nlohmann::json& out) {
  out = detail::WriteEnumName(kAnchorNames, value);
}

}  // namespace curbside
