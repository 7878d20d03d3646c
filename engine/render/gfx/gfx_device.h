// The graphics device the renderer draws through. Resources are ids from
// pools (see resource_pool.h); a pipeline bundles a shader, its vertex layout
// and its render state; drawing happens inside a pass that targets either
// the window or an offscreen target. GlDevice draws with OpenGL (the GLES 3.0
// subset); DummyDevice checks and counts the same calls without drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace curbside::detail {

template <typename Tag>
struct GfxId {
  std::uint32_t value = 0;  // 0: none
  bool valid() const { return value != 0; }
  friend bool operator==(GfxId, GfxId) = default;
};
using BufferId = GfxId<struct BufferTag>;
using ImageId = GfxId<struct ImageTag>;
using ShaderId = GfxId<struct ShaderTag>;
using PipelineId = GfxId<struct PipelineTag>;
using TargetId = GfxId<struct TargetTag>;

// Stream buffers are rewritten once a frame and keep their storage between frames.
enum class BufferUsage { Immutable, Stream };

struct BufferDesc {
  BufferUsage usage = BufferUsage::Stream;
  std::size_t size = 0;        // bytes reserved up front
  const void* data = nullptr;  // initial content of size bytes, or none
};

enum class PixelFormat { R8, RGBA8 };

struct ImageDesc {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGBA8;
  const void* pixels = nullptr;  // rows top first, tightly packed
  int mipLevels = 1;             // more than 1: a mipmap chain generated from the pixels
};

// Bodies are GLSL of the GLES 3.0 subset without a version line. Every
// uniform is a vec4, set all at once in this order by ApplyUniforms; the
// image of a binding goes to the one sampler.
struct ShaderDesc {
  std::string name;
  const char* vertexBody = nullptr;
  const char* fragmentBody = nullptr;
  std::vector<std::string> uniforms;
  std::string sampler;  // empty when the shader reads no image
};

enum class VertexFormat { Float2, Float4 };

struct VertexAttribute {
  int location = 0;
  VertexFormat format = VertexFormat::Float2;
  std::size_t offset = 0;
};

struct VertexLayout {
  std::size_t stride = 0;
  std::vector<VertexAttribute> attributes;
};

enum class BlendMode { Opaque, Alpha };  // Alpha: straight colour, alpha accumulates

struct PipelineDesc {
  ShaderId shader;
  VertexLayout layout;
  BlendMode blend = BlendMode::Opaque;
  bool depthTest = false;
};

struct PassAction {
  bool clearColor = true;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  bool clearDepth = false;
};

struct Pass {
  TargetId target;  // none: the window's own framebuffer
  int width = 0;
  int height = 0;
  PassAction action;
};

struct Bindings {
  BufferId vertexBuffer;
  ImageId image;
};

class GfxDevice {
 public:
  virtual ~GfxDevice() = default;

  // Throw DisplayError with a one-line reason when the driver refuses.
  virtual BufferId MakeBuffer(const BufferDesc& desc) = 0;
  virtual ImageId MakeImage(const ImageDesc& desc) = 0;
  virtual ShaderId MakeShader(const ShaderDesc& desc) = 0;
  virtual PipelineId MakePipeline(const PipelineDesc& desc) = 0;
  // A colour and depth framebuffer that passes draw into and pixels are read from.
  virtual TargetId MakeTarget(int width, int height) = 0;
  virtual void Destroy(BufferId id) = 0;
  virtual void Destroy(ImageId id) = 0;
  virtual void Destroy(ShaderId id) = 0;
  virtual void Destroy(PipelineId id) = 0;
  virtual void Destroy(TargetId id) = 0;

  // Replaces a stream buffer's content; its storage grows when the data outgrows it.
  virtual void UpdateBuffer(BufferId id, const void* data, std::size_t size) = 0;

  virtual void BeginPass(const Pass& pass) = 0;
  virtual void ApplyPipeline(PipelineId id) = 0;
  virtual void ApplyBindings(const Bindings& bindings) = 0;
  virtual void ApplyUniforms(const std::vector<glm::vec4>& values) = 0;
  virtual void Draw(int firstVertex, int vertexCount) = 0;
  virtual void EndPass() = 0;

  // RGBA rows of a target, top row first.
  virtual std::vector<std::uint8_t> ReadPixels(TargetId id) = 0;
};

}  // namespace curbside::detail
