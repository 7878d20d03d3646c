// The GfxDevice on OpenGL 3.3 core, using only what GLES 3.0 (WebGL2) also
// has, so the browser build can share it. Needs a current context; every GL
// object it makes is released with it.
#pragma once

#include <string_view>

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/gfx/gl_functions.h"
#include "engine/render/gfx/mip_chain.h"
#include "engine/render/gfx/resource_pool.h"

namespace curbside::detail {

// True for the names mesa gives its CPU rasterisers in GL_RENDERER.
bool IsSoftwareRendererName(std::string_view renderer);

class GlDevice final : public GfxDevice {
 public:
  // Looks the GL entry points up through the loader of the window backend.
  explicit GlDevice(GlLoader loader);
  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  BufferId MakeBuffer(const BufferDesc& desc) override;
  ImageId MakeImage(const ImageDesc& desc) override;
  ShaderId MakeShader(const ShaderDesc& desc) override;
  PipelineId MakePipeline(const PipelineDesc& desc) override;
  TargetId MakeTarget(const TargetDesc& desc) override;
  void Destroy(BufferId id) override;
  void Destroy(ImageId id) override;
  void Destroy(ShaderId id) override;
  void Destroy(PipelineId id) override;
  void Destroy(TargetId id) override;
  ImageId TargetImage(TargetId id) override;
  void UpdateBuffer(BufferId id, const void* data, std::size_t size) override;
  void WriteBuffer(BufferId id, std::size_t offset, const void* data, std::size_t size) override;
  void BeginPass(const Pass& pass) override;
  void ApplyPipeline(PipelineId id) override;
  void ApplyBindings(const Bindings& bindings) override;
  void ApplyUniforms(std::span<const glm::vec4> values,
                     std::span<const glm::mat4> matrices) override;
  void Draw(int firstVertex, int vertexCount, int instanceCount) override;
  void EndPass() override;
  void ResolveTarget(TargetId source, TargetId destination) override;
  std::vector<std::uint8_t> ReadPixels(TargetId id) override;
  std::vector<std::uint8_t> ReadWindowPixels(int width, int height) override;
  bool softwareRenderer() const override { return softwareRenderer_; }

 private:
  // Rows of the framebuffer bound for reading, top row first.
  std::vector<std::uint8_t> ReadBoundPixels(GLenum buffer, int width, int height);
  struct Buffer {
    GLuint name = 0;
    GLenum usage = GL_STREAM_DRAW;
    std::size_t capacity = 0;
  };
  struct Image {
    GLuint name = 0;
    bool ofTarget = false;  // released with its target, never alone
  };
  struct Shader {
    GLuint program = 0;
    std::vector<GLint> uniforms;
    std::vector<GLint> matrices;
  };
  struct Pipeline {
    PipelineDesc desc;
  };
  // Each attachment is either a texture or a renderbuffer; 0 where absent.
  struct Target {
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint colorRenderbuffer = 0;
    GLuint depthTexture = 0;
    GLuint depthRenderbuffer = 0;
    TargetDesc desc;
    ImageId image;
  };

  void UploadMipLevels(const ImageDesc& desc);
  GLuint CompileStage(const ShaderDesc& desc, GLenum stage, const char* body);
  void AttachColor(Target& target);
  void AttachDepth(Target& target);
  void ReleaseTarget(const Target& target);
  void ApplyBlend(BlendMode blend);
  void BindAttributes(const Bindings& bindings);
  void CheckErrors(const char* what);

  GlFunctions gl_;
  GLuint vertexArray_ = 0;
  GLint maxSamples_ = 1;
  GLint maxImageSize_ = 0;
  bool softwareRenderer_ = false;
  ResourcePool<Buffer> buffers_;
  ResourcePool<Image> images_;
  ResourcePool<Shader> shaders_;
  ResourcePool<Pipeline> pipelines_;
  ResourcePool<Target> targets_;
  const Pipeline* pipeline_ = nullptr;  // within the current pass
  const Shader* shader_ = nullptr;
};

}  // namespace curbside::detail
