// Static items merged into a few long vertex runs, built once and kept
// while the static items stay the same. Items are grouped by the cell of a
// square grid they stand in, by the texture they read and by their layer, so that a view
// still culls the city cell by cell; shadow casters come first in each run,
// so that the shadow pass draws a prefix of it.
#pragma once

#include <span>
#include <vector>

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_scene.h"

namespace curbside::detail {

struct StaticBatch {
  Bounds bounds;    // world
  ImageId image;    // none: untextured
  int first = 0;    // vertex in the batches' buffer
  int casters = 0;  // vertices of shadow casters, from first on
  int count = 0;    // all vertices
  std::uint32_t layerBit = 1;
};

class StaticBatches {
 public:
  explicit StaticBatches(GfxDevice& device) : device_(device) {}
  ~StaticBatches();
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;

  // Rebuilds when the static items among items differ from the last ones
  // (in content or order); returns whether it did.
  bool Update(const MeshLibrary& meshes, std::span<const SceneItem> items);

  BufferId buffer() const { return buffer_; }
  const std::vector<StaticBatch>& batches() const { return batches_; }

 private:
  bool Unchanged(std::span<const SceneItem> items) const;
  void Rebuild(const MeshLibrary& meshes);

  GfxDevice& device_;
  std::vector<SceneItem> items_;  // the static ones, as last built
  std::vector<StaticBatch> batches_;
  BufferId buffer_;
};

}  // namespace curbside::detail
