// Encodes a generated model as glTF 2.0 binary (.glb) through tinygltf.
#pragma once

#include <string>

#include "tools/modelgen/model.h"

namespace modelgen {

// The .glb bytes of `model`; the same model always gives the same bytes.
// Throws std::runtime_error when tinygltf cannot serialise it.
std::string EncodeGlb(const Model& model);

}  // namespace modelgen
