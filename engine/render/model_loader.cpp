// Reading .glb files through tinygltf, checking every index and byte range
// the file gives before it is followed.
#include "engine/render/model_loader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace curbside::detail {

namespace {

// Turns the bytes of a .glb file into one flat triangle list, split into parts by texture, plus
// the decoded images. LoadModel reads the file and passes its bytes to ParseModel, which gives
// tinygltf its callbacks, loads the model and runs one ModelReader over it. The reader walks down
// from the root nodes, multiplying transforms on the way, and adds triangle corners in world space
// to the list kept for their texture. Read then joins those lists. Faults found in the data leave
// as a ModelError.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
constexpr std::size_t kMaxVertices = 4u << 20;

// Keeps a ModelError to one line; text without a line break comes back whole.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

// Every file a model names is refused: models are single files.
bool NoFileExists(const std::string&, void*) {
  return false;
}
std::string SamePath(const std::string& path, void*) {
  return path;
}
bool RefuseRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
  if (error != nullptr) *error = "it names another file (" + FirstLine(path) + ")";
  return false;
}
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
  return false;
}

// The offset is tested first so that the subtraction cannot wrap below zero, and no sum of offset
// and length is formed that could overflow. With 100 bytes, offset 90 and length 20, 20 <= 10
// fails.
bool ViewFits(const tinygltf::BufferView& view, const tinygltf::Buffer& buffer) {
  return view.byteOffset <= buffer.data.size() &&
         view.byteLength <= buffer.data.size() - view.byteOffset;
}

// The image's buffer view and its buffer exist, and the view lies inside it.
bool ImageViewFits(const tinygltf::Model& model, int viewIndex) {
  if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= model.bufferViews.size()) {
    return false;
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(viewIndex)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
    return false;
  }
  return ViewFits(view, model.buffers[static_cast<std::size_t>(view.buffer)]);
}

// tinygltf hands an image's buffer view to the image decoder without
// checking that the view lies inside its buffer, so a view that runs past it
// would be read from beyond the buffer's end: the view is checked first. An
// image given by a URI (the only kind without a view) comes in bytes that
// tinygltf decoded itself.
bool DecodeImageInsideItsBuffer(tinygltf::Image* image, int index, std::string* error,
                                std::string* warning, int width, int height,
                                const unsigned char* bytes, int size, void* model) {
  // The user pointer is the Model that ParseModel is loading into. It must be the same object,
  // with its buffers and views already parsed, or the view index would be looked up in the wrong
  // lists.
  if (image->bufferView >= 0 &&
      !ImageViewFits(*static_cast<const tinygltf::Model*>(model), image->bufferView)) {
    if (error != nullptr) {
      *error += "image " + std::to_string(index) + " reaches past the end of its buffer";
    }
    return false;
  }
  // tinygltf's own decoder would read a user pointer as its options, so the model is not passed
  // on. Without options it expands images to four channels, which TextureImage requires.
  return tinygltf::LoadImageData(image, index, error, warning, width, height, bytes, size, nullptr);
}

// Holds the model by reference, so the model must outlive it. Good for one Read: afterwards the
// nodes stay marked as visited and the images have been moved out.
class ModelReader {
 public:
  ModelReader(const tinygltf::Model& model, std::string label)
      : model_(model), label_(std::move(label)) {}

  ModelData Read() {
    AddNodes(RootNodes());
    ModelData data;
    // The map's order fixes the order of the parts. With 6 vertices under -1 and 3 under image 0,
    // the parts are {0, 6, -1} and {6, 3, 0}, each starting where the one before ends.
    for (auto& [texture, vertices] : byTexture_) {
      const int first = static_cast<int>(data.mesh.vertices.size());
      data.mesh.parts.push_back({first, static_cast<int>(vertices.size()), texture});
      data.mesh.vertices.insert(data.mesh.vertices.end(), vertices.begin(), vertices.end());
    }
    if (data.mesh.vertices.empty()) Fail("it has no triangles");
    data.images = std::move(images_);
    return data;
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const {
    throw ModelError("model " + label_ + ": " + reason);
  }

  template <typename T>
  const T& At(const std::vector<T>& list, int index, const char* kind) const {
    // tinygltf uses -1 for a reference left out, which fails here. Callers for whom absence is
    // allowed, such as a node without a mesh, test for a negative index first.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
      Fail(std::string("it refers to ") + kind + " " + std::to_string(index) + " of " +
           std::to_string(list.size()));
    }
    return list[static_cast<std::size_t>(index)];
  }

  std::vector<int> RootNodes() const {
    if (model_.scenes.empty()) {
      std::vector<int> all(model_.nodes.size());
      for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
      return all;
    }
    // A file that names no default scene has -1 here and gets scene 0.
    return At(model_.scenes, std::max(model_.defaultScene, 0), "scene").nodes;
  }

  static glm::mat4 LocalTransform(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
      glm::mat4 matrix;
      std::copy(node.matrix.begin(), node.matrix.end(), glm::value_ptr(matrix));
      return matrix;
    }
    // Each step multiplies on the right, so a point is scaled first, then rotated, then moved.
    // With scale 2 and translation (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 matrix(1.0f);
    if (node.translation.size() == 3) {
      matrix = glm::translate(
          matrix, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
      // glTF stores x, y, z, w while this constructor takes w first.
      const glm::quat rotation(
          static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
          static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
      matrix *= glm::mat4_cast(glm::normalize(rotation));
    }
    if (node.scale.size() == 3) {
      matrix = glm::scale(matrix, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    }
    return matrix;
  }

  // Depth first on a stack of its own rather than a call per level: a file
  // may chain its nodes thousands deep. A node is marked when it is put on
  // the stack, so that the stack never holds more than the file's nodes.
  void AddNodes(const std::vector<int>& roots) {
    std::vector<std::pair<int, glm::mat4>> pending;
    // Pushed in reverse so that they are popped in file order: roots 4 and 7 go on as 7, 4 and
    // node 4 is drawn first. Children below follow the same rule.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
      pending.emplace_back(Claim(*root), glm::mat4(1.0f));
    }
    while (!pending.empty()) {
      // A copy, because pop_back destroys the element. Claim has already checked the index, so the
      // lookup below needs no At.
      const auto [index, parent] = pending.back();
      pending.pop_back();
      const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
      const glm::mat4 world = parent * LocalTransform(node);
      if (node.mesh >= 0) {
        for (const tinygltf::Primitive& primitive :
             At(model_.meshes, node.mesh, "mesh").primitives) {
          AddPrimitive(primitive, world);
        }
      }
      for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
        pending.emplace_back(Claim(*child), world);
      }
    }
  }

  // The index of a node not reached before.
  int Claim(int index) {
    At(model_.nodes, index, "node");
    // The first call sizes the list for all nodes, unmarked. It runs after At, so a valid index is
    // always inside the resized list.
    if (visited_.size() <= static_cast<std::size_t>(index)) visited_.resize(model_.nodes.size());
    // Ends a cycle among the nodes, which would otherwise keep the walk going forever, and also
    // refuses a child shared by two parents.
    if (visited_[static_cast<std::size_t>(index)]) {
      Fail("node " + std::to_string(index) + " is reached twice");
    }
    visited_[static_cast<std::size_t>(index)] = true;
    return index;
  }

  // Elements of an accessor as floats (normalised integers scaled to 0..1),
  // up to four components each.
  std::vector<glm::vec4> ReadVectors(int index, int minComponents) const {
    const tinygltf::Accessor& accessor = At(model_.accessors, index, "accessor");
    if (accessor.sparse.isSparse) Fail("sparse accessors are not supported");
    const int components =
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    // Also refuses a type tinygltf does not know, which counts as -1 components, and larger
    // matrices, which would write past a vec4.
    if (components < minComponents || components > 4) {
      Fail("accessor " + std::to_string(index) + " has the wrong type");
    }
    // Checked before the allocation below: an accessor without a buffer view can state any count
    // with no bytes behind it.
    if (accessor.count > kMaxVertices) Fail("it has too many vertices");
    const auto [bytes, stride] = ElementBytes(accessor, components);
    // Components the accessor lacks keep these values, so a colour of three components gets alpha
    // 1.
    std::vector<glm::vec4> values(accessor.count, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    if (bytes == nullptr) return values;  // no buffer view: all zeros
    for (std::size_t i = 0; i < accessor.count; ++i) {
      for (int c = 0; c < components; ++c) {
        values[i][c] = ReadComponent(bytes + i * stride, c, accessor.componentType);
      }
    }
    return values;
  }

  std::vector<std::uint32_t> ReadIndices(int index) const {
    const tinygltf::Accessor& accessor = At(model_.accessors, index, "accessor");
    if (accessor.sparse.isSparse) Fail("sparse accessors are not supported");
    const int type = accessor.componentType;
    if (accessor.type != TINYGLTF_TYPE_SCALAR || (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                                  type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                                  type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
      Fail("accessor " + std::to_string(index) + " cannot hold indices");
    }
    if (accessor.count > 3 * kMaxVertices) Fail("it has too many indices");
    const auto [bytes, stride] = ElementBytes(accessor, 1);
    std::vector<std::uint32_t> indices(accessor.count, 0);
    if (bytes == nullptr) return indices;
    for (std::size_t i = 0; i < accessor.count; ++i) {
      const unsigned char* at = bytes + i * stride;
      if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
        indices[i] = *at;
      } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        std::uint16_t value = 0;
        // Copied rather than read through a cast pointer, since an offset from the file need not
        // be aligned. The bytes are taken in the host's order, which must be little-endian like
        // glTF's.
        std::memcpy(&value, at, sizeof value);
        indices[i] = value;
      } else {
        std::memcpy(&indices[i], at, sizeof(std::uint32_t));
      }
    }
    return indices;
  }

  // Integers are always divided by their maximum, so 255 becomes 1. ElementBytes has refused other
  // types by now, which leaves only floats for the default case.
  static float ReadComponent(const unsigned char* element, int component, int type) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return static_cast<float>(element[component]) / 255.0f;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t value = 0;
        std::memcpy(&value, element + component * 2, sizeof value);
        return static_cast<float>(value) / 65535.0f;
      }
      default: {
        float value = 0.0f;
        std::memcpy(&value, element + component * 4, sizeof value);
        return value;
      }
    }
  }

  // The first element's bytes and the distance between elements, after
  // checking that all of them lie inside the buffer view and its buffer.
  std::pair<const unsigned char*, std::size_t> ElementBytes(const tinygltf::Accessor& accessor,
                                                            int components) const {
    const int type = accessor.componentType;
    const bool isFloat = type == TINYGLTF_COMPONENT_TYPE_FLOAT;
    // Plain integers pass only with a single component, as ReadIndices asks for. ReadVectors is
    // called for two or more, so its integers must be marked normalised.
    const bool isIndex = components == 1 && (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT ||
                                             type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                                             type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    const bool isNormalised =
        accessor.normalized && (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    if (!isFloat && !isIndex && !isNormalised)
      Fail("an accessor has an unsupported component type");
    if (accessor.bufferView < 0) return {nullptr, 0};
    const tinygltf::BufferView& view = At(model_.bufferViews, accessor.bufferView, "buffer view");
    const tinygltf::Buffer& buffer = At(model_.buffers, view.buffer, "buffer");
    const auto elementSize = static_cast<std::size_t>(
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(type)) * components);
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    const bool viewFits = ViewFits(view, buffer);
    // The last element needs only its own size, not a full stride: 4 elements of 12 bytes at
    // stride 32 span 32 * 3 + 12 = 108 bytes. A count of zero is set apart because count - 1 would
    // wrap.
    const std::size_t span = accessor.count == 0 ? 0 : stride * (accessor.count - 1) + elementSize;
    // The order matters: the offset is known to lie within the view before it is subtracted from
    // the length.
    const bool accessorFits = stride >= elementSize && accessor.byteOffset <= view.byteLength &&
                              span <= view.byteLength - accessor.byteOffset;
    if (!viewFits || !accessorFits) Fail("an accessor reaches past the end of its buffer");
    return {buffer.data.data() + view.byteOffset + accessor.byteOffset, stride};
  }

  std::optional<int> Attribute(const tinygltf::Primitive& primitive, const char* name) const {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return std::nullopt;
    return found->second;
  }

  void AddPrimitive(const tinygltf::Primitive& primitive, const glm::mat4& world) {
    // A mode of -1 counts as triangles. Points, lines, strips and fans are skipped without an
    // error, so a file holding nothing else fails later in Read for having no triangles.
    if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) return;
    const std::optional<int> positionIndex = Attribute(primitive, "POSITION");
    if (!positionIndex) Fail("a mesh has no positions");
    const std::vector<glm::vec4> positions = ReadVectors(*positionIndex, 3);
    const std::size_t count = positions.size();
    // An absent attribute gives an empty list. A present one must match the positions in count, so
    // the single check of v against count below covers all four lists.
    const auto optional = [&](const char* name, int components) {
      const std::optional<int> index = Attribute(primitive, name);
      std::vector<glm::vec4> values =
          index ? ReadVectors(*index, components) : std::vector<glm::vec4>{};
      if (index && values.size() != count)
        Fail(std::string(name) + " and positions differ in count");
      return values;
    };
    const std::vector<glm::vec4> normals = optional("NORMAL", 3);
    const std::vector<glm::vec4> uvs = optional("TEXCOORD_0", 2);
    const std::vector<glm::vec4> colors = optional("COLOR_0", 3);

    std::vector<std::uint32_t> indices;
    if (primitive.indices >= 0) {
      indices = ReadIndices(primitive.indices);
    } else {
      indices.resize(count);
      for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
    }
    const auto [baseColor, texture] = Material(primitive.material);
    // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2 turns
    // the edge (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0), whose dot
    // product is still 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
    std::vector<MeshVertex>& out = byTexture_[texture];
    // One or two indices left over at the end are ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      std::array<MeshVertex, 3> corners;
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t v = indices[i + k];
        if (v >= count) Fail("an index points past the vertices");
        MeshVertex& vertex = corners[k];
        vertex.position = glm::vec3(world * glm::vec4(glm::vec3(positions[v]), 1.0f));
        if (!normals.empty()) vertex.normal = glm::normalize(normalMatrix * glm::vec3(normals[v]));
        if (!uvs.empty()) vertex.uv = glm::vec2(uvs[v]);
        vertex.color = baseColor * (colors.empty() ? glm::vec4(1.0f) : colors[v]);
      }
      // A mirroring transform reverses the winding, and swapping two corners restores it. This
      // must come before the face normal is computed, or a triangle facing +z and mirrored in x
      // would get a normal along -z.
      if (mirrored) std::swap(corners[1], corners[2]);
      if (normals.empty()) {
        const glm::vec3 face = glm::cross(corners[1].position - corners[0].position,
                                          corners[2].position - corners[0].position);
        const float length = glm::length(face);
        // A triangle without area has no direction of its own and gets an upward normal instead of
        // a division by zero.
        for (MeshVertex& vertex : corners)
          vertex.normal = length > 0.0f ? face / length : glm::vec3(0, 1, 0);
      }
      out.insert(out.end(), corners.begin(), corners.end());
      // The limit on each accessor does not see one mesh placed by many nodes, so the corners
      // gathered for a texture are counted here as they grow.
      if (out.size() > kMaxVertices) Fail("it has too many vertices");
    }
  }

  // The base colour factor and the index in images_ of the base colour texture (-1: none).
  std::pair<glm::vec4, int> Material(int index) {
    if (index < 0) return {glm::vec4(1.0f), -1};
    const tinygltf::PbrMetallicRoughness& pbr =
        At(model_.materials, index, "material").pbrMetallicRoughness;
    glm::vec4 factor(1.0f);
    for (std::size_t c = 0; c < 4 && c < pbr.baseColorFactor.size(); ++c) {
      factor[static_cast<int>(c)] = static_cast<float>(pbr.baseColorFactor[c]);
    }
    if (pbr.baseColorTexture.index < 0) return {factor, -1};
    return {factor, TextureImage(pbr.baseColorTexture.index)};
  }

  int TextureImage(int textureIndex) {
    // Keyed by texture, not by image: two textures sharing one image may have different samplers,
    // so each gets its own entry in images_.
    if (const auto found = imageOfTexture_.find(textureIndex); found != imageOfTexture_.end()) {
      return found->second;
    }
    const tinygltf::Texture& texture = At(model_.textures, textureIndex, "texture");
    const tinygltf::Image& image = At(model_.images, texture.source, "image");
    ModelImage out;
    out.width = image.width;
    out.height = image.height;
    // Negative sizes, as in an image never decoded, become 0 and fail below instead of wrapping to
    // huge values.
    const std::size_t pixels = static_cast<std::size_t>(std::max(0, image.width)) *
                               static_cast<std::size_t>(std::max(0, image.height));
    const std::size_t bytesPerChannel = image.bits == 16 ? 2 : 1;
    if (pixels == 0 || image.component != 4 || image.image.size() != pixels * 4 * bytesPerChannel) {
      Fail("image " + std::to_string(texture.source) + " could not be decoded");
    }
    out.rgba.resize(pixels * 4);
    // Of 16-bit channels the high byte (little-endian: the second) is kept.
    for (std::size_t i = 0; i < out.rgba.size(); ++i) {
      // For 8-bit data this is byte i itself; for 16-bit data channel 3 comes from byte 3 * 2 + 1
      // = 7.
      out.rgba[i] = image.image[i * bytesPerChannel + bytesPerChannel - 1];
    }
    if (texture.sampler >= 0) {
      // Only wrapS decides, and mirrored repeat counts as repeat. Without a sampler, repeat keeps
      // its default of true.
      out.repeat = At(model_.samplers, texture.sampler, "sampler").wrapS !=
                   TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    }
    images_.push_back(std::move(out));
    const int index = static_cast<int>(images_.size()) - 1;
    imageOfTexture_[textureIndex] = index;
    return index;
  }

  const tinygltf::Model& model_;
  std::string label_;
  std::vector<bool> visited_;
  std::map<int, std::vector<MeshVertex>> byTexture_;  // by index in images_, -1 first
  std::map<int, int> imageOfTexture_;
  std::vector<ModelImage> images_;
};

}  // namespace

ModelData ParseModel(std::span<const std::uint8_t> bytes, const std::string& label) {
  // Needed here too, since bytes may come without LoadModel. It also keeps the size within the
  // unsigned int that tinygltf takes.
  if (bytes.size() > kMaxFileBytes) throw ModelError("model " + label + ": the file is too large");
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({NoFileExists, SamePath, RefuseRead, RefuseWrite, nullptr});
  tinygltf::Model model;
  loader.SetImageLoader(DecodeImageInsideItsBuffer, &model);
  std::string error;
  std::string warning;
  const bool loaded = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                  static_cast<unsigned int>(bytes.size()), "");
  if (!loaded) {
    const std::string reason = FirstLine(error);
    throw ModelError("model " + label + ": " +
                     (reason.empty() ? "not a glTF binary file" : reason));
  }
  return ModelReader(model, label).Read();
}

ModelData LoadModel(const std::filesystem::path& path) {
  const std::string label = path.string();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error)
    throw ModelError("model " + label + ": cannot read the file (" + error.message() + ")");
  if (size > kMaxFileBytes) throw ModelError("model " + label + ": the file is too large");
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // Fails as well when the file could not be opened or has become shorter since its size was
  // taken. An empty file passes and is left to ParseModel.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    throw ModelError("model " + label + ": cannot read the file");
  }
  return ParseModel(bytes, label);
}

}  // namespace curbside::detail
