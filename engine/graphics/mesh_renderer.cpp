// The mesh renderer's table, so that scenes and templates can set it.
#include "platform/engine/mesh_renderer.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(MeshRenderer, Field("mesh", &MeshRenderer::mesh),
                            Field("color", &MeshRenderer::color),
                            Field("castShadows", &MeshRenderer::castShadows),
                            Field("isStatic", &MeshRenderer::isStatic))

}  // namespace curbside

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(LineRenderer, Field("positions", &LineRenderer::positions),
                            Field("width", &LineRenderer::width),
                            Field("color", &LineRenderer::color),
                            Field("castShadows", &LineRenderer::castShadows))

}  // namespace curbside
