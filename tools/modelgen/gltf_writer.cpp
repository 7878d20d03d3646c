/*
 * Converts a Model to the bytes of a binary glTF file. The ToGltf functions copy names, factors
 * and indices into tinygltf's structures, while GlbBuilder gathers the vertex, index and animation
 * data and hands back accessor numbers. Accessors learn their buffer view only in Finish, which
 * therefore runs once, after the last mesh and animation and before writing. Materials, meshes and
 * nodes keep their order, so the model's own indices stay valid.
 */
#include "tools/modelgen/gltf_writer.h"

#include <bit>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <tiny_gltf.h>

namespace modelgen {

namespace {

// Append copies numbers byte for byte from memory, which gives the right file only on a machine of
// the same byte order.
static_assert(std::endian::native == std::endian::little, "glTF buffers are little-endian");

constexpr int kArrayBuffer = TINYGLTF_TARGET_ARRAY_BUFFER;
constexpr int kElementArrayBuffer = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;

// Accumulates the binary chunk, every accessor 4-byte aligned: all vertex
// attributes in one strided view, all indices in another, and each
// animation key list in a view of its own (keys may not share a strided view).
class GlbBuilder {
 public:
  // The order of these two views has to match kVertices and kIndices. The vertex stride is 12
  // bytes, so nothing but three-float vectors may go into the first view.
  explicit GlbBuilder(tinygltf::Model& gltf) : gltf_(gltf) {
    views_.push_back({kArrayBuffer, sizeof(glm::vec3), {}, {}});
    views_.push_back({kElementArrayBuffer, 0, {}, {}});
  }

  // Bounds are asked for because glTF requires minimum and maximum on POSITION accessors.
  int Positions(const std::vector<glm::vec3>& values) {
    return Vectors(views_[kVertices], values.data(), values.size(), 3, TINYGLTF_TYPE_VEC3, true);
  }
  // Normals, and colours, which are laid out alike.
  int Normals(const std::vector<glm::vec3>& values) {
    return Vectors(views_[kVertices], values.data(), values.size(), 3, TINYGLTF_TYPE_VEC3, false);
  }
  int Indices(const std::vector<std::uint16_t>& values) {
    View& view = views_[kIndices];
    // The accessor has to be made before the bytes are appended, since it records the view's
    // current size as its offset.
    const int accessor = NewAccessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                     TINYGLTF_TYPE_SCALAR, values.size());
    Append(view.bytes, values.data(), values.size() * sizeof(std::uint16_t));
    return accessor;
  }
  // Key times need bounds as well: glTF requires them on the input of an animation sampler.
  int Times(const std::vector<float>& values) {
    return Vectors(NewView(), values.data(), values.size(), 1, TINYGLTF_TYPE_SCALAR, true);
  }
  int Rotations(const std::vector<glm::quat>& values) {
    std::vector<float> xyzw;
    // glTF wants x, y, z, w; spelling the order out keeps it independent of how glm lays out a
    // quaternion in memory.
    for (const glm::quat& q : values) xyzw.insert(xyzw.end(), {q.x, q.y, q.z, q.w});
    return Vectors(NewView(), xyzw.data(), values.size(), 4, TINYGLTF_TYPE_VEC4, false);
  }

  // Lays the views out in one buffer and points the accessors at them.
  void Finish() {
    tinygltf::Buffer buffer;
    for (const View& view : views_) {
      // A model without animations or meshes leaves views unused, and glTF allows no view of zero
      // length.
      if (view.bytes.empty()) continue;
      tinygltf::BufferView bufferView;
      bufferView.buffer = 0;
      // Each view's bytes are already padded to a multiple of four, so the next view starts
      // aligned too.
      bufferView.byteOffset = buffer.data.size();
      bufferView.byteLength = view.bytes.size();
      bufferView.byteStride = view.stride;
      bufferView.target = view.target;
      // Taken from the output list, because skipped views make its numbering differ from that of
      // `views_`.
      const int index = static_cast<int>(gltf_.bufferViews.size());
      gltf_.bufferViews.push_back(bufferView);
      for (int accessor : view.accessors) {
        gltf_.accessors[static_cast<std::size_t>(accessor)].bufferView = index;
      }
      Append(buffer.data, view.bytes.data(), view.bytes.size());
    }
    gltf_.buffers.push_back(std::move(buffer));
  }

 private:
  struct View {
    int target;
    std::size_t stride;  // 0: tightly packed
    std::vector<unsigned char> bytes;
    std::vector<int> accessors;
  };
  static constexpr std::size_t kVertices = 0;
  static constexpr std::size_t kIndices = 1;

  // The reference lasts only until the next call, which may move the vector's storage; callers use
  // it at once.
  View& NewView() {
    views_.push_back({0, 0, {}, {}});
    return views_.back();
  }

  static void Append(std::vector<unsigned char>& bytes, const void* data, std::size_t size) {
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
    // Pads with zeros to the next multiple of four: three 16-bit indices take 6 bytes and grow to
    // 8, while 12 bytes stay 12. The accessor's count still says three, so the padding is never
    // read as data.
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
  }

  int NewAccessor(View& view, int componentType, int type, std::size_t count) {
    tinygltf::Accessor accessor;
    // The offset counts from the start of the view. It also lets each mesh part number its
    // vertices from zero.
    accessor.byteOffset = view.bytes.size();
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    const int index = static_cast<int>(gltf_.accessors.size());
    gltf_.accessors.push_back(accessor);
    view.accessors.push_back(index);
    return index;
  }

  // `count` is in elements and `width` in floats per element, so `data` has to hold count * width
  // floats.
  int Vectors(View& view, const void* data, std::size_t count, int width, int type,
              bool withBounds) {
    const int index = NewAccessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, type, count);
    const auto* floats = static_cast<const float*>(data);
    if (withBounds) {
      tinygltf::Accessor& accessor = gltf_.accessors[static_cast<std::size_t>(index)];
      // Starting from the opposite extremes lets the first value replace both bounds.
      accessor.minValues.assign(static_cast<std::size_t>(width),
                                std::numeric_limits<double>::max());
      accessor.maxValues.assign(static_cast<std::size_t>(width),
                                std::numeric_limits<double>::lowest());
      for (std::size_t i = 0; i < count * static_cast<std::size_t>(width); ++i) {
        // The floats run element after element: with a width of 3, float 4 is the y of the second
        // vector.
        const std::size_t axis = i % static_cast<std::size_t>(width);
        accessor.minValues[axis] = std::min(accessor.minValues[axis], double{floats[i]});
        accessor.maxValues[axis] = std::max(accessor.maxValues[axis], double{floats[i]});
      }
    }
    Append(view.bytes, data, count * static_cast<std::size_t>(width) * sizeof(float));
    return index;
  }

  tinygltf::Model& gltf_;
  std::vector<View> views_;
};

// tinygltf keeps its factors and translations as doubles.
std::vector<double> Doubles(std::initializer_list<float> values) {
  return {values.begin(), values.end()};
}

tinygltf::Material ToGltf(const Material& material) {
  tinygltf::Material out;
  out.name = material.name;
  const glm::vec4 c = material.baseColor;
  out.pbrMetallicRoughness.baseColorFactor = Doubles({c.r, c.g, c.b, c.a});
  out.pbrMetallicRoughness.metallicFactor = material.metallic;
  out.pbrMetallicRoughness.roughnessFactor = material.roughness;
  // Black is glTF's default for emission, so it is left out.
  if (material.emissive != glm::vec3(0.0f)) {
    out.emissiveFactor = Doubles({material.emissive.r, material.emissive.g, material.emissive.b});
  }
  return out;
}

// Each part becomes a primitive of its own, since a primitive carries a single material.
tinygltf::Mesh ToGltf(const Mesh& mesh, GlbBuilder& glb) {
  tinygltf::Mesh out;
  out.name = mesh.name;
  for (const MeshPart& part : mesh.parts) {
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = part.material;
    primitive.attributes["POSITION"] = glb.Positions(part.positions);
    primitive.attributes["NORMAL"] = glb.Normals(part.normals);
    // Colours are optional; a part without them gets no COLOR_0 attribute at all.
    if (!part.colors.empty()) primitive.attributes["COLOR_0"] = glb.Normals(part.colors);
    primitive.indices = glb.Indices(part.indices);
    out.primitives.push_back(std::move(primitive));
  }
  return out;
}

tinygltf::Node ToGltf(const Node& node) {
  tinygltf::Node out;
  out.name = node.name;
  // No translation means zero in glTF, so a node at its parent's origin omits it.
  if (node.translation != glm::vec3(0.0f)) {
    out.translation = Doubles({node.translation.x, node.translation.y, node.translation.z});
  }
  out.mesh = node.mesh;
  out.children = node.children;
  return out;
}

tinygltf::Animation ToGltf(const Animation& animation, GlbBuilder& glb) {
  tinygltf::Animation out;
  out.name = animation.name;
  // All tracks share this one accessor of key times.
  const int times = glb.Times(animation.times);
  for (const RotationTrack& track : animation.tracks) {
    // Linear interpolation needs one rotation for each key time, so a mismatch stops the export.
    if (track.rotations.size() != animation.times.size()) {
      throw std::runtime_error("animation " + animation.name + " has a track of the wrong length");
    }
    tinygltf::AnimationSampler sampler;
    sampler.input = times;
    sampler.output = glb.Rotations(track.rotations);
    sampler.interpolation = "LINEAR";
    tinygltf::AnimationChannel channel;
    // Read before the sampler is pushed, so it is the index the sampler is about to get.
    channel.sampler = static_cast<int>(out.samplers.size());
    channel.target_node = track.node;
    channel.target_path = "rotation";
    out.samplers.push_back(std::move(sampler));
    out.channels.push_back(std::move(channel));
  }
  return out;
}

}  // namespace

std::string EncodeGlb(const Model& model) {
  tinygltf::Model gltf;
  gltf.asset.version = "2.0";
  gltf.asset.generator = "curbside modelgen";
  GlbBuilder glb(gltf);
  for (const Material& material : model.materials) gltf.materials.push_back(ToGltf(material));
  for (const Mesh& mesh : model.meshes) gltf.meshes.push_back(ToGltf(mesh, glb));
  for (const Node& node : model.nodes) gltf.nodes.push_back(ToGltf(node));
  for (const Animation& animation : model.animations) {
    gltf.animations.push_back(ToGltf(animation, glb));
  }
  // Every accessor exists by now; without this call none would point at any data.
  glb.Finish();
  tinygltf::Scene scene;
  scene.nodes = model.roots;
  gltf.scenes.push_back(std::move(scene));
  gltf.defaultScene = 0;

  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  // The flags ask for no pretty-printing and for the binary container.
  if (!writer.WriteGltfSceneToStream(&gltf, out, false, true)) {
    throw std::runtime_error("tinygltf could not write the model");
  }
  return out.str();
}

}  // namespace modelgen
