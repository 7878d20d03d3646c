// The checked-in models as the tests read them: a .glb loaded with tinygltf,
// its nodes by name, and the rest-pose bounds of a node's geometry.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace curbside::testing {

// The box starts inside out, with its minimum far above its maximum, so the first point added sets
// both corners. Until then size() and centre() mean nothing.
struct Bounds {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};
  glm::vec3 size() const { return max - min; }
  glm::vec3 centre() const { return 0.5f * (min + max); }
  void Add(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
};

inline std::string ModelPath(const std::string& file) {
  return (std::filesystem::path(CURBSIDE_ASSET_DIR) / "models" / file).string();
}

// Loads assets/models/FILE; an error or a warning fails the calling test.
inline tinygltf::Model LoadModel(const std::string& file) {
  tinygltf::Model model;
  tinygltf::TinyGLTF loader;
  std::string error;
  std::string warning;
  // These are EXPECTs because an ASSERT cannot be used in a function that returns a value. After a
  // failure the caller still gets the model, however little of it was read.
  EXPECT_TRUE(loader.LoadBinaryFromFile(&model, &error, &warning, ModelPath(file))) << file;
  EXPECT_EQ(error, "") << file;
  EXPECT_EQ(warning, "") << file;
  return model;
}

// The index of the node called `name`, or -1.
inline int FindNode(const tinygltf::Model& model, const std::string& name) {
  // When several nodes share a name, the first in the file's order is returned.
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    if (model.nodes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Builds translation * rotation * scale, so a point is scaled first and moved last. With a scale
// of 2 and a translation of 1 along x, x = 1 becomes 3; the other order would give 4. A part the
// node does not give has an empty vector and is left out.
inline glm::mat4 LocalMatrix(const tinygltf::Node& node) {
  glm::mat4 matrix(1.0f);
  if (node.translation.size() == 3) {
    matrix = glm::translate(
        matrix, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  }
  if (node.rotation.size() == 4) {
    // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first, hence
    // index 3 before 0, 1 and 2.
    matrix *= glm::mat4_cast(
        glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  }
  if (node.scale.size() == 3) {
    matrix = glm::scale(matrix, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
  }
  return matrix;
}

// The float elements of accessor `index`, `width` floats each.
inline std::vector<float> ReadFloats(const tinygltf::Model& model, int index, int width) {
  const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(index));
  EXPECT_EQ(accessor.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
  EXPECT_EQ(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)), width);
  const tinygltf::BufferView& view =
      model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const std::vector<unsigned char>& data =
      model.buffers.at(static_cast<std::size_t>(view.buffer)).data;
  const std::size_t element = sizeof(float) * static_cast<std::size_t>(width);
  // A stride of 0 means the elements are tightly packed, 12 bytes apart for three floats.
  // Otherwise the view may interleave other attributes between them.
  const std::size_t stride = view.byteStride ? view.byteStride : element;
  const std::size_t begin = view.byteOffset + accessor.byteOffset;
  std::vector<float> values(accessor.count * static_cast<std::size_t>(width));
  // The count is tested first, since count - 1 would wrap around at 0; an empty accessor thus
  // fails the test too. The last element needs only its own bytes, not a full stride: 3 elements
  // of 12 bytes at a stride of 24 end at 60, not 72.
  if (accessor.count == 0 || begin + (accessor.count - 1) * stride + element > data.size()) {
    ADD_FAILURE() << "accessor " << index << " reaches past its buffer";
    return {};
  }
  for (std::size_t i = 0; i < accessor.count; ++i) {
    // Copying the bytes avoids reading floats through a pointer that may not be aligned for them.
    std::memcpy(&values[i * static_cast<std::size_t>(width)], data.data() + begin + i * stride,
                element);
  }
  return values;
}

// A failed read gives no floats and so an empty list, with the failure already recorded.
inline std::vector<glm::vec3> ReadVec3(const tinygltf::Model& model, int index) {
  const std::vector<float> floats = ReadFloats(model, index, 3);
  std::vector<glm::vec3> vectors;
  for (std::size_t i = 0; i + 2 < floats.size(); i += 3) {
    vectors.emplace_back(floats[i], floats[i + 1], floats[i + 2]);
  }
  return vectors;
}

// The positions of one primitive, as stored.
inline std::vector<glm::vec3> Positions(const tinygltf::Model& model,
                                        const tinygltf::Primitive& primitive) {
  return ReadVec3(model, primitive.attributes.at("POSITION"));
}

// The vertex indices of one primitive (8, 16 or 32 bits).
inline std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model,
                                              const tinygltf::Primitive& primitive) {
  const tinygltf::Accessor& accessor =
      model.accessors.at(static_cast<std::size_t>(primitive.indices));
  const tinygltf::BufferView& view =
      model.bufferViews.at(static_cast<std::size_t>(accessor.bufferView));
  const unsigned char* begin = model.buffers.at(static_cast<std::size_t>(view.buffer)).data.data() +
                               view.byteOffset + accessor.byteOffset;
  const int size =
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  std::vector<std::uint32_t> indices(accessor.count);
  for (std::size_t i = 0; i < accessor.count; ++i) {
    // The value starts at zero because a narrow index fills only its first bytes. On a
    // little-endian machine these are the low ones, so the stored bytes 2, 1 read as 258.
    std::uint32_t value = 0;
    std::memcpy(&value, begin + i * static_cast<std::size_t>(size), static_cast<std::size_t>(size));
    indices[i] = value;
  }
  return indices;
}

namespace detail {

// `frame` must already include the node's own transform, as this function multiplies in only those
// of the children on the way down. That lets the caller choose the frame the bounds are measured
// in.
inline void AddSubtree(const tinygltf::Model& model, int index, const glm::mat4& frame,
                       Bounds& bounds) {
  const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
  // A node without a mesh has -1 here; it adds no points but still passes its frame on to its
  // children.
  if (node.mesh >= 0) {
    for (const tinygltf::Primitive& primitive :
         model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      // Each vertex is transformed before it is added, so a rotated part gets a tight box, which
      // turning the corners of its own box would not ensure. The fourth component of 1 makes the
      // translation count.
      for (glm::vec3 p : Positions(model, primitive))
        bounds.Add(glm::vec3(frame * glm::vec4(p, 1)));
    }
  }
  for (int child : node.children) {
    AddSubtree(model, child, frame * LocalMatrix(model.nodes[static_cast<std::size_t>(child)]),
               bounds);
  }
}

}  // namespace detail

// The rest-pose bounds of node `index` and its subtree, in the frame of its
// parent when `inParent`, else in the node's own frame.
inline Bounds NodeBounds(const tinygltf::Model& model, int index, bool inParent = true) {
  Bounds bounds;
  // The identity drops only this node's own translation, rotation and scale; those of the nodes
  // below it still apply.
  const glm::mat4 frame =
      inParent ? LocalMatrix(model.nodes[static_cast<std::size_t>(index)]) : glm::mat4(1.0f);
  detail::AddSubtree(model, index, frame, bounds);
  return bounds;
}

// The rest-pose bounds of the whole scene.
inline Bounds SceneBounds(const tinygltf::Model& model) {
  Bounds bounds;
  // A root's parent frame is that of the scene, so the boxes of all the roots can be joined
  // without further transforms. Only the file's first scene is measured.
  for (int root : model.scenes[0].nodes) {
    const Bounds part = NodeBounds(model, root);
    bounds.Add(part.min);
    bounds.Add(part.max);
  }
  return bounds;
}

}  // namespace curbside::testing
