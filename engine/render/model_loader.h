// Models from glTF 2.0 binary files (.glb): the triangles of every mesh in
// the default scene, placed by their nodes, with each material's base
// colour (factor, vertex colours and texture). A model file must carry all
// its data inside; it may not point at other files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/mesh_data.h"

namespace curbside::detail {

// One line naming the file and what is wrong with it.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ModelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top first
  bool repeat = true;
};

// Parts are one per texture; MeshPart::texture indexes images.
struct ModelData {
  MeshData mesh;
  std::vector<ModelImage> images;
};

// Throw ModelError.
ModelData LoadModel(const std::filesystem::path& path);
ModelData ParseModel(std::span<const std::uint8_t> bytes, const std::string& label);

}  // namespace curbside::detail
