// Coloured rectangles and circles, optionally drawn as a radial fill.
#include <array>

#include "engine/core/enum_codec.h"
#include "platform/engine/ui.h"

namespace curbside {
namespace {
// Must list the names in the order of Image::Shape, because the codec hands over only this table
// and the value.
constexpr std::array<const char*, 2> kShapeNames = {"Rectangle", "Circle"};
}  // namespace

CURBSIDE_REGISTER_COMPONENT(Image, Field("color", &Graphic::color),
                            Field("raycastTarget", &Graphic::raycastTarget),
                            Field("shape", &Image::shape), Field("filled", &Image::filled),
                            Field("fillAmount", &Image::fillAmount))

void FieldCodec<Image::Shape>::Read(Image::Shape& out, const nlohmann::json& value,
                                    FieldReadContext&) {
  // Scene data holds the shape as a name, so renaming an entry in the table breaks scenes already
  // saved with the old one.
  out = detail::ReadEnumName<Image::Shape>(kShapeNames, value);
}

// Uses the same table as Read, so a written shape reads back as itself.
void FieldCodec<Image::Shape>::Write(Image::Shape value, nlohmann::json& out) {
  out = detail::WriteEnumName(kShapeNames, value);
}

}  // namespace curbside
