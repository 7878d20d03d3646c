// Uploads and lookups of MeshLibrary.
#include "engine/render/mesh_library.h"

#include "engine/core/asset_directory.h"
#include "engine/json/json_document.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

// A model is named by a plain file name: nothing that leaves the folder.
bool PlainName(const std::string& name) {
  // Refuses any pair of dots, not only a parent folder: "tree.v2" passes, "a..b" does not.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
         name.find("..") == std::string::npos;
}

// Counts from 1, so 0 is never a library's serial.
std::uint64_t NextSerial() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

MeshLibrary::MeshLibrary(GfxDevice& device)
    : device_(device), serial_(NextSerial()), modelDirectory_(DefaultAssetDirectory() / "models") {}

// Uses the device once more, so the device has to outlive the library.
MeshLibrary::~MeshLibrary() {
  for (const BufferId buffer : buffers_) device_.Destroy(buffer);
  for (const ImageId image : images_) device_.Destroy(image);
}

MeshId MeshLibrary::Find(const std::string& name) {
  if (const auto found = byName_.find(name); found != byName_.end()) return found->second;
  MeshId id;
  if (const std::optional<Primitive> primitive = PrimitiveNamed(name)) {
    id = Add(MakePrimitive(*primitive));
  } else if (!PlainName(name)) {
    Debug::LogError("no model named " + QuoteForMessage(name));
  } else {
    // Whatever refuses the model, the file or the GPU, it is told once and
    // the name reads as none from then on, not tried again every frame.
    try {
      id = LoadModel(modelDirectory_ / (name + ".glb"));
    } catch (const ModelError& error) {
      Debug::LogError(error.what());
    } catch (const DisplayError& error) {
      Debug::LogError("model " + EscapeControl((modelDirectory_ / (name + ".glb")).string()) +
                      ": " + error.what());
    }
  }
  byName_[name] = id;
  return id;
}

MeshId MeshLibrary::Get(Primitive primitive) {
  // Indexed by the enum's value, so the order has to follow Primitive: Box is 0 and Plane is 4.
  static constexpr const char* kNames[] = {"box", "cylinder", "sphere", "capsule", "plane"};
  return Find(kNames[static_cast<int>(primitive)]);
}

MeshId MeshLibrary::LoadModel(const std::filesystem::path& path) {
  const ModelData model = detail::LoadModel(path);
  std::vector<ImageId> images;
  for (std::size_t i = 0; i < model.images.size(); ++i) {
    images.push_back(AddModelTexture(path, i, model.images[i]));
  }
  std::vector<ImageId> partImages;
  for (const MeshPart& part : model.mesh.parts) {
    partImages.push_back(part.texture >= 0 ? images[static_cast<std::size_t>(part.texture)]
                                           : ImageId{});
  }
  return Add(model.mesh, partImages);
}

MeshId MeshLibrary::Add(const MeshData& data, const std::vector<ImageId>& images) {
  DeviceMesh mesh;
  mesh.data = data;
  mesh.partImages = images;
  // Gives every part an entry, so that a primitive added without images gets an empty id for its
  // one part.
  mesh.partImages.resize(data.parts.size());
  mesh.bounds = BoundsOf(data.vertices);
  const std::size_t bytes = data.vertices.size() * sizeof(MeshVertex);
  mesh.buffer = device_.MakeBuffer({BufferUsage::Immutable, bytes, data.vertices.data()});
  buffers_.push_back(mesh.buffer);
  return {meshes_.Add(std::move(mesh))};
}

// A texture the GPU refuses (too large for it) leaves its parts drawn in
// their colours; the rest of the model is still worth drawing.
ImageId MeshLibrary::AddModelTexture(const std::filesystem::path& path, std::size_t index,
                                     const ModelImage& image) {
  try {
    return AddTexture(image.width, image.height, image.rgba.data(), image.repeat);
  } catch (const DisplayError& error) {
    Debug::LogError("model " + EscapeControl(path.string()) + ": image " + std::to_string(index) +
                    " cannot be used (" + error.what() + "); its parts are drawn without it");
    return {};
  }
}

ImageId MeshLibrary::AddTexture(int width, int height, const std::uint8_t* rgba, bool repeat) {
  constexpr int kMipLevels = 6;
  const ImageId image =
      device_.MakeImage({width, height, PixelFormat::RGBA8, rgba, kMipLevels, repeat});
  images_.push_back(image);
  return image;
}

const DeviceMesh* MeshLibrary::Find(MeshId id) const {
  return meshes_.Find(id.value);
}

}  // namespace curbside::detail
