// A GfxDevice that draws nothing: it checks every id and call order as a
// real device would need them and counts what it was asked to do, so that
// headless runs and tests make the same calls as a window.
#pragma once

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/gfx/resource_pool.h"

namespace curbside::detail {

struct GfxStats {
  int resourcesMade = 0;  // since the device started
  int passes = 0;         // the rest: since the last ResetFrameStats
  int pipelineChanges = 0;
  int draws = 0;
  int vertices = 0;
  int bufferUpdates = 0;
  std::size_t bytesUploaded = 0;
};

// Every misuse throws std::logic_error: a stale or unknown id, drawing
// outside a pass or without a pipeline, a buffer overrun.
class DummyDevice final : public GfxDevice {
 public:
  BufferId MakeBuffer(const BufferDesc& desc) override;
  ImageId MakeImage(const ImageDesc& desc) override;
  ShaderId MakeShader(const ShaderDesc& desc) override;
  PipelineId MakePipeline(const PipelineDesc& desc) override;
  TargetId MakeTarget(int width, int height) override;
  void Destroy(BufferId id) override;
  void Destroy(ImageId id) override;
  void Destroy(ShaderId id) override;
  void Destroy(PipelineId id) override;
  void Destroy(TargetId id) override;
  void UpdateBuffer(BufferId id, const void* data, std::size_t size) override;
  void BeginPass(const Pass& pass) override;
  void ApplyPipeline(PipelineId id) override;
  void ApplyBindings(const Bindings& bindings) override;
  void ApplyUniforms(const std::vector<glm::vec4>& values) override;
  void Draw(int firstVertex, int vertexCount) override;
  void EndPass() override;
  std::vector<std::uint8_t> ReadPixels(TargetId id) override;

  const GfxStats& stats() const { return stats_; }
  void ResetFrameStats() { stats_ = {stats_.resourcesMade}; }
  // The clear of the last pass begun, for checks of what a frame starts from.
  const PassAction& lastPassAction() const { return lastPass_.action; }

 private:
  struct Buffer {
    std::size_t size = 0;  // bytes of the last content
  };
  struct Target {
    int width = 0;
    int height = 0;
  };

  GfxStats stats_;
  ResourcePool<Buffer> buffers_;
  ResourcePool<ImageDesc> images_;
  ResourcePool<ShaderDesc> shaders_;
  ResourcePool<PipelineDesc> pipelines_;
  ResourcePool<Target> targets_;
  bool inPass_ = false;
  Pass lastPass_;
  PipelineId pipeline_;
  std::size_t boundBufferSize_ = 0;
  std::size_t stride_ = 0;
  bool bound_ = false;
};

}  // namespace curbside::detail
