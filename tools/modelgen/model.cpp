/*
 * Appends to the model's vectors and returns each new element's index, which is how materials,
 * meshes and nodes refer to one another.
 */
#include "tools/modelgen/model.h"

#include <utility>

namespace modelgen {

int Model::AddMaterial(Material material) {
  materials.push_back(std::move(material));
  return static_cast<int>(materials.size()) - 1;
}

int Model::AddMesh(Mesh mesh) {
  meshes.push_back(std::move(mesh));
  return static_cast<int>(meshes.size()) - 1;
}

int Model::AddNode(std::string name, int parent, glm::vec3 translation, int mesh) {
  nodes.push_back(Node{std::move(name), translation, mesh, {}});
  const int index = static_cast<int>(nodes.size()) - 1;
  if (parent < 0) {
    roots.push_back(index);
  } else {
    // The parent must already be in the list; it is looked up after push_back, which may move the
    // nodes.
    nodes[static_cast<std::size_t>(parent)].children.push_back(index);
  }
  return index;
}

}  // namespace modelgen
