// Bytes as a .glb model: read by the model loader and, when it takes them,
// uploaded through the mesh library to a dummy device that checks every
// buffer and image as a GPU would. Every input either uploads or is refused
// with a ModelError; an image the device refuses is drawn without.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/gfx/dummy_device.h"
#include "engine/render/mesh_library.h"
#include "engine/render/model_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace curbside::detail;
  ModelData model;
  try {
    model = ParseModel(std::span(data, size), "fuzz.glb");
  } catch (const ModelError&) {
    return 0;
  }
  DummyDevice device;
  MeshLibrary meshes(device);
  std::vector<ImageId> images;
  for (const ModelImage& image : model.images) {
    try {
      images.push_back(
          meshes.AddTexture(image.width, image.height, image.rgba.data(), image.repeat));
    } catch (const DisplayError&) {
      images.emplace_back();
    }
  }
  std::vector<ImageId> partImages;
  for (const MeshPart& part : model.mesh.parts) {
    partImages.push_back(part.texture >= 0 ? images.at(static_cast<std::size_t>(part.texture))
                                           : ImageId{});
  }
  meshes.Add(model.mesh, partImages);
  return 0;
}
