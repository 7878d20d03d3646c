// The light's table, so that scenes can place the sun.
#include "platform/engine/light.h"

#include <array>

#include "engine/core/enum_codec.h"

namespace curbside {

namespace {
// Reading and writing share this table, so a shadow mode is written under the same name it is read
// by; renaming an entry changes what scene data has to say.
constexpr std::array<const char*, 3> kShadowNames = {"None", "Hard", "Soft"};
}  // namespace

CURBSIDE_REGISTER_COMPONENT(Light, Field("color", &Light::color),
                            Field("intensity", &Light::intensity),
                            Field("shadows", &Light::shadows),
                            Field("shadowStrength", &Light::shadowStrength),
                            Field("ambientSkyColor", &Light::ambientSkyColor),
                            Field("ambientGroundColor", &Light::ambientGroundColor))

void FieldCodec<LightShadows>::Read(LightShadows& out, const nlohmann::json& value,
                                    FieldReadContext&) {
  // The enum type is spelled out because neither argument carries it; Write can leave it to be
  // deduced from its value.
  out = detail::ReadEnumName<LightShadows>(kShadowNames, value);
}

void FieldCodec<LightShadows>::Write(LightShadows value, nlohmann::json& out) {
  out = detail::WriteEnumName(kShadowNames, value);
}

}  // namespace curbside
