// Meshes on a device, as ids: the built-in primitives and models loaded
// from assets/models/NAME.glb, each uploaded once when first asked for, and
// textures for draw items. A mesh keeps its vertices on the CPU side too,
// for the merging of static items.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/gfx/resource_pool.h"
#include "engine/render/mesh_data.h"
#include "engine/render/model_loader.h"

namespace curbside::detail {

using MeshId = GfxId<struct MeshTag>;

struct DeviceMesh {
  MeshData data;
  std::vector<ImageId> partImages;  // by part; none where a part has no texture
  BufferId buffer;                  // data.vertices
  Bounds bounds;
};

class MeshLibrary {
 public:
  explicit MeshLibrary(GfxDevice& device);
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  // A primitive's name ("box", "cylinder", "sphere", "capsule", "plane") or
  // a model's. A model that cannot be loaded logs one line, the first time
  // it is asked for, and reads as none from then on; a texture of it that
  // the device refuses logs one line and its parts are drawn untextured.
  MeshId Find(const std::string& name);
  MeshId Get(Primitive primitive);
  // Throws ModelError, or DisplayError for vertices the device refuses.
  MeshId LoadModel(const std::filesystem::path& path);
  MeshId Add(const MeshData& data, const std::vector<ImageId>& images = {});
  // RGBA rows top first; the library releases it with itself.
  ImageId AddTexture(int width, int height, const std::uint8_t* rgba, bool repeat = true);

  const DeviceMesh* Find(MeshId id) const;
  // Tells libraries apart for as long as the program runs, so that an id kept
  // from one is never used with another.
  std::uint64_t serial() const { return serial_; }
  void SetModelDirectory(const std::filesystem::path& directory) { modelDirectory_ = directory; }

 private:
  ImageId AddModelTexture(const std::filesystem::path& path, std::size_t index,
                          const ModelImage& image);

  GfxDevice& device_;
  std::uint64_t serial_;
  std::filesystem::path modelDirectory_;
  ResourcePool<DeviceMesh> meshes_;
  std::map<std::string, MeshId> byName_;  // none for a model that failed
  std::vector<BufferId> buffers_;
  std::vector<ImageId> images_;
};

}  // namespace curbside::detail
