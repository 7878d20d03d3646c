// A GfxDevice that draws nothing: it checks every id and call order as a
// real device would need them and counts what it was asked to do, so that
// tests and benchmarks can run the renderer's real calls without a GL
// context. Headless game runs do not draw at all (they skip the 3D pass).
#pragma once

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/gfx/resource_pool.h"

namespace curbside::detail {

// What one pass drew into.
struct PassRecord {
  TargetDesc target;  // the window's: Color of the pass's size
  Viewport viewport;
  PassAction action;
  int draws = 0;
  int instances = 0;
};

struct GfxStats {
  int resourcesMade = 0;  // since the device started
  int passes = 0;         // the rest: since the last ResetFrameStats
  int pipelineChanges = 0;
  int draws = 0;
  int vertices = 0;
  long long triangles = 0;  // vertices / 3 of each draw times its instances
  int instances = 0;        // drawn instances, summed over draws
  int bufferUpdates = 0;
  int resolves = 0;
  std::size_t bytesUploaded = 0;
  std::vector<PassRecord> passLog;
};

// Every misuse throws std::logic_error: a stale or unknown id, drawing
// outside a pass or without a pipeline, a buffer overrun.
class DummyDevice final : public GfxDevice {
 public:
  // The largest image side it takes, as a GPU has one (the software
  // renderer's by default).
  explicit DummyDevice(int maxImageSize = 16384) : maxImageSize_(maxImageSize) {}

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
  void SetSoftwareRenderer(bool software) { softwareRenderer_ = software; }

  const GfxStats& stats() const { return stats_; }
  void ResetFrameStats() {
    const int made = stats_.resourcesMade;
    stats_ = GfxStats();
    stats_.resourcesMade = made;
  }
  // Resources alive now, of every kind.
  int liveResources() const { return liveResources_; }
  // The clear of the last pass begun, for checks of what a frame starts from.
  const PassAction& lastPassAction() const { return lastPass_.action; }

 private:
  struct Buffer {
    std::size_t size = 0;      // bytes of the last content
    std::size_t capacity = 0;  // bytes it was made with
  };
  struct Image {
    ImageDesc desc;
    bool ofTarget = false;
  };
  struct Target {
    TargetDesc desc;
    ImageId image;
  };

  int maxImageSize_;
  bool softwareRenderer_ = false;
  GfxStats stats_;
  int liveResources_ = 0;
  ResourcePool<Buffer> buffers_;
  ResourcePool<Image> images_;
  ResourcePool<ShaderDesc> shaders_;
  ResourcePool<PipelineDesc> pipelines_;
  ResourcePool<Target> targets_;
  bool inPass_ = false;
  Pass lastPass_;
  PipelineId pipeline_;
  std::size_t boundBufferSize_ = 0;
  std::size_t boundInstanceBytes_ = 0;  // from the instance offset on
  bool bound_ = false;
};

}  // namespace curbside::detail
