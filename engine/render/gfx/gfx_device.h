// The graphics device the renderer draws through. Resources are ids from
// pools (see resource_pool.h); a pipeline bundles a shader, its vertex layout
// and its render state; drawing happens inside a pass that targets either
// the window or an offscreen target. GlDevice draws with OpenGL (the GLES 3.0
// subset); DummyDevice checks and counts the same calls without drawing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gfx/display_error.h"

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
  bool repeat = false;           // tiles beyond 0..1 instead of clamping to the edge
};

// Both devices refuse an image with a side longer than they take in the
// same words.
inline void RequireImageSize(const ImageDesc& desc, int maxSide) {
  if (desc.width <= maxSide && desc.height <= maxSide) return;
  throw DisplayError("an image of " + std::to_string(desc.width) + " x " +
                     std::to_string(desc.height) + " pixels is larger than the " +
                     std::to_string(maxSide) + " the GPU takes");
}

// How many images a draw may read at once.
inline constexpr std::size_t kMaxBoundImages = 2;

// Bodies are GLSL of the GLES 3.0 subset without a version line. Uniforms
// are vec4s and mat4s, each kind set all at once in this order by
// ApplyUniforms; the images of a binding go to the samplers in order.
struct ShaderDesc {
  std::string name;
  const char* vertexBody = nullptr;
  const char* fragmentBody = nullptr;
  std::vector<std::string> uniforms;
  std::vector<std::string> samplers;  // at most kMaxBoundImages
  std::vector<std::string> matrices;
};

enum class VertexFormat { Float2, Float3, Float4 };

struct VertexAttribute {
  int location = 0;
  VertexFormat format = VertexFormat::Float2;
  std::size_t offset = 0;
  bool perInstance = false;  // read from the instance buffer, once per instance
};

struct VertexLayout {
  std::size_t stride = 0;
  std::vector<VertexAttribute> attributes;
  std::size_t instanceStride = 0;  // bytes per instance of the perInstance attributes
};

enum class BlendMode { Opaque, Alpha };  // Alpha: straight colour, alpha accumulates
enum class CullMode { None, Back };      // front faces wind counter-clockwise

struct PipelineDesc {
  ShaderId shader;
  VertexLayout layout;
  BlendMode blend = BlendMode::Opaque;
  bool depthTest = false;
  CullMode cull = CullMode::None;
  bool colorWrites = true;  // false for depth-only passes
};

// Color: an RGBA image with a depth buffer; with more than one sample it
// cannot be read as an image, only resolved into a single-sample target.
// ShadowMap: a depth image only, read through a comparing sampler
// (sampler2DShadow) that returns the lit share of a 2x2 footprint.
enum class TargetKind { Color, ShadowMap };

struct TargetDesc {
  int width = 0;
  int height = 0;
  TargetKind kind = TargetKind::Color;
  int samples = 1;  // lowered to what the driver offers
};

struct PassAction {
  bool clearColor = true;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  bool clearDepth = false;
};

// Pixels of a target from its lower-left corner, as GL counts them.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Pass {
  TargetId target;  // none: the window's own framebuffer
  int width = 0;    // of the target
  int height = 0;
  PassAction action;
  // Where the pass draws and what its clears touch; empty: the whole target.
  Viewport viewport;
};

struct Bindings {
  BufferId vertexBuffer;
  std::array<ImageId, kMaxBoundImages> images{};
  BufferId instanceBuffer;         // for perInstance attributes
  std::size_t instanceOffset = 0;  // bytes into it of the first instance
};

class GfxDevice {
 public:
  virtual ~GfxDevice() = default;

  // Throw DisplayError with a one-line reason when the driver refuses, e.g.
  // an image wider or taller than the device takes.
  virtual BufferId MakeBuffer(const BufferDesc& desc) = 0;
  virtual ImageId MakeImage(const ImageDesc& desc) = 0;
  virtual ShaderId MakeShader(const ShaderDesc& desc) = 0;
  virtual PipelineId MakePipeline(const PipelineDesc& desc) = 0;
  // A framebuffer that passes draw into and pixels are read from.
  virtual TargetId MakeTarget(const TargetDesc& desc) = 0;
  virtual void Destroy(BufferId id) = 0;
  virtual void Destroy(ImageId id) = 0;
  virtual void Destroy(ShaderId id) = 0;
  virtual void Destroy(PipelineId id) = 0;
  virtual void Destroy(TargetId id) = 0;  // with its image
  // The image a single-sample target draws into, to read in later draws;
  // none for a multisampled target. It lives as long as the target.
  virtual ImageId TargetImage(TargetId id) = 0;

  // Replaces a stream buffer's content; its storage grows when the data outgrows it.
  virtual void UpdateBuffer(BufferId id, const void* data, std::size_t size) = 0;
  // Fills `size` bytes from `offset` of a buffer made with its size but no
  // data, so that a large one is written piece by piece from a small copy.
  virtual void WriteBuffer(BufferId id, std::size_t offset, const void* data, std::size_t size) = 0;

  virtual void BeginPass(const Pass& pass) = 0;
  virtual void ApplyPipeline(PipelineId id) = 0;
  virtual void ApplyBindings(const Bindings& bindings) = 0;
  virtual void ApplyUniforms(std::span<const glm::vec4> values,
                             std::span<const glm::mat4> matrices) = 0;
  virtual void Draw(int firstVertex, int vertexCount, int instanceCount) = 0;
  virtual void EndPass() = 0;

  // Copies the colour of a target of the same size into another one (none:
  // the window), resolving its samples. Outside passes.
  virtual void ResolveTarget(TargetId source, TargetId destination) = 0;

  // RGBA rows of a target, top row first.
  virtual std::vector<std::uint8_t> ReadPixels(TargetId id) = 0;
  // The same of the window's back buffer, drawn but not yet presented.
  virtual std::vector<std::uint8_t> ReadWindowPixels(int width, int height) = 0;

  // True when the driver shades on the CPU: every extra sample a pixel
  // takes there costs about as much as the pixel itself.
  virtual bool softwareRenderer() const = 0;
};

}  // namespace curbside::detail
