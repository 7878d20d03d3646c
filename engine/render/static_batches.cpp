// Grouping and baking of StaticBatches.
#include "engine/render/static_batches.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/frustum.h"

namespace curbside::detail {

namespace {

// An item's cell is floor(centre / 64) on x and z: a centre at x = 70 falls in cell 1 and one at x
// = -10 in cell -1. Truncating instead of flooring would put -10 and 10 in the same cell.
constexpr float kCellSize = 64.0f;  // metres of a grid cell's side

// Parts that agree in all four fields share one run. The defaulted ordering is what std::map
// needs, and it also fixes the order of the batches.
struct GroupKey {
  int cellX = 0;
  int cellZ = 0;
  std::uint32_t image = 0;
  std::uint32_t layerBit = 0;
  auto operator<=>(const GroupKey&) const = default;
};

// Points into items_ and the mesh library instead of copying, so it must not outlive the Rebuild
// that made it.
struct PartRef {
  const SceneItem* item;
  const DeviceMesh* mesh;
  std::size_t part;
};

// Casters and others are kept apart so that Rebuild can bake the casters first. While empty is
// true, bounds holds nothing yet and must not be merged with.
struct Group {
  std::vector<PartRef> casters;
  std::vector<PartRef> others;
  Bounds bounds;
  bool empty = true;
};

// Appends one part's triangles in world space, tinted by the item's colour. A trailing incomplete
// triangle is dropped: a count of 7 gives 6 vertices.
void Bake(const PartRef& ref, std::vector<MeshVertex>& out) {
  const glm::mat4& model = ref.item->model;
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // A negative determinant means the model mirrors, which reverses the winding; swapping two
  // corners of each triangle below restores it.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  const MeshPart& part = ref.mesh->data.parts[ref.part];
  for (int i = 0; i + 2 < part.count; i += 3) {
    const std::size_t base = out.size();
    for (int k = 0; k < 3; ++k) {
      MeshVertex vertex = ref.mesh->data.vertices[static_cast<std::size_t>(part.first + i + k)];
      vertex.position = glm::vec3(model * glm::vec4(vertex.position, 1.0f));
      const glm::vec3 normal = normalMatrix * vertex.normal;
      // A zero normal stays as it is, since normalizing it would divide by zero.
      vertex.normal = glm::dot(normal, normal) > 0.0f ? glm::normalize(normal) : normal;
      vertex.color *= ref.item->color;
      out.push_back(vertex);
    }
    if (mirrored) std::swap(out[base + 1], out[base + 2]);
  }
}

// The vertices Bake writes for the parts: whole triangles only.
std::size_t BakedCount(const std::vector<PartRef>& parts) {
  std::size_t count = 0;
  // Dividing first rounds down, so 7 counts as 6, just as in Bake's loop. The buffer is sized from
  // this sum, so the two must agree.
  for (const PartRef& ref : parts) count += ref.mesh->data.parts[ref.part].count / 3 * 3;
  return count;
}

}  // namespace

StaticBatches::~StaticBatches() {
  if (buffer_.valid()) device_.Destroy(buffer_);
}

bool StaticBatches::Unchanged(std::span<const SceneItem> items) const {
  std::size_t next = 0;
  for (const SceneItem& item : items) {
    if (!item.isStatic) continue;
    // The size test comes first, so an added static item ends the walk before items_ is read past
    // its end.
    if (next == items_.size() || !(items_[next] == item)) return false;
    ++next;
  }
  // Catches removals: with three items kept and two seen, next stops at 2.
  return next == items_.size();
}

bool StaticBatches::Update(const MeshLibrary& meshes, std::span<const SceneItem> items) {
  if (Unchanged(items)) return false;
  items_.clear();
  for (const SceneItem& item : items) {
    if (item.isStatic) items_.push_back(item);
  }
  Rebuild(meshes);
  return true;
}

void StaticBatches::Rebuild(const MeshLibrary& meshes) {
  std::map<GroupKey, Group> groups;
  for (const SceneItem& item : items_) {
    const DeviceMesh* mesh = meshes.Find(item.mesh);
    // Skipped items still stay in items_, so that Unchanged can match them one for one against the
    // next list.
    if (mesh == nullptr || item.color.a <= 0.0f) continue;
    const Bounds bounds = TransformBounds(mesh->bounds, item.model);
    const glm::vec3 centre = bounds.centre();
    for (std::size_t part = 0; part < mesh->data.parts.size(); ++part) {
      const ImageId image = item.texture.valid() ? item.texture : mesh->partImages[part];
      // The centre of the whole item picks the cell, so an item is not split between cells, but
      // the group's bounds may reach beyond its cell.
      Group& group =
          groups[{static_cast<int>(std::floor(centre.x / kCellSize)),
                  static_cast<int>(std::floor(centre.z / kCellSize)), image.value, item.layerBit}];
      (item.castShadows ? group.casters : group.others).push_back({&item, mesh, part});
      group.bounds = group.empty ? bounds
                                 : Bounds{glm::min(group.bounds.min, bounds.min),
                                          glm::max(group.bounds.max, bounds.max)};
      group.empty = false;
    }
  }
  batches_.clear();
  if (buffer_.valid()) device_.Destroy(buffer_);
  // Clearing the id matters for the early return below: the destructor would otherwise destroy the
  // old buffer a second time.
  buffer_ = {};
  std::size_t total = 0;
  for (const auto& [key, group] : groups)
    total += BakedCount(group.casters) + BakedCount(group.others);
  if (total == 0) return;
  // The city's vertices run to tens of megabytes: baked a group at a time
  // into one small copy, they never stand in memory twice over.
  buffer_ = device_.MakeBuffer({BufferUsage::Immutable, total * sizeof(MeshVertex), nullptr});
  std::vector<MeshVertex> vertices;
  int first = 0;
  for (const auto& [key, group] : groups) {
    vertices.clear();
    for (const PartRef& ref : group.casters) Bake(ref, vertices);
    // Taken between the two loops, this is the length of the prefix the shadow pass draws.
    const int casters = static_cast<int>(vertices.size());
    for (const PartRef& ref : group.others) Bake(ref, vertices);
    const int count = static_cast<int>(vertices.size());
    if (count == 0) continue;
    device_.WriteBuffer(buffer_, static_cast<std::size_t>(first) * sizeof(MeshVertex),
                        vertices.data(), vertices.size() * sizeof(MeshVertex));
    batches_.push_back({group.bounds, ImageId{key.image}, first, casters, count, key.layerBit});
    first += count;
  }
}

}  // namespace curbside::detail
