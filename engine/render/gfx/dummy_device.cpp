// Checks and counts of DummyDevice.
#include "engine/render/gfx/dummy_device.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace curbside::detail {

namespace {

// Turns an id into its live resource. An id that was destroyed or never made throws, so a caller's
// mistake stops at the call that made it.
template <typename Resource>
Resource& Require(ResourcePool<Resource>& pool, std::uint32_t id, const char* kind) {
  Resource* resource = pool.Find(id);
  if (resource == nullptr) {
    throw std::logic_error(std::string("no live ") + kind + " with id " + std::to_string(id));
  }
  return *resource;
}

// The check comes first so that destroying the same id twice throws.
template <typename Resource>
void Release(ResourcePool<Resource>& pool, std::uint32_t id, const char* kind) {
  Require(pool, id, kind);
  pool.Remove(id);
}

bool HasInstanceAttributes(const VertexLayout& layout) {
  return std::any_of(layout.attributes.begin(), layout.attributes.end(),
                     [](const VertexAttribute& attribute) { return attribute.perInstance; });
}

}  // namespace

BufferId DummyDevice::MakeBuffer(const BufferDesc& desc) {
  ++stats_.resourcesMade;
  // resourcesMade only grows, while liveResources_ falls again in Destroy; a count left above 0
  // shows resources that were not destroyed.
  ++liveResources_;
  // Without data the buffer has room but counts as empty: 256 bytes asked for give size 0 and
  // capacity 256, and a draw that reads vertices from it throws until it is filled.
  return {buffers_.Add({desc.data != nullptr ? desc.size : 0, desc.size})};
}

ImageId DummyDevice::MakeImage(const ImageDesc& desc) {
  // The checks run before the counters, so a refused image leaves the counts as they were.
  if (desc.width <= 0 || desc.height <= 0) throw std::logic_error("an image needs a size");
  RequireImageSize(desc, maxImageSize_);
  ++stats_.resourcesMade;
  ++liveResources_;
  return {images_.Add({desc, false})};
}

ShaderId DummyDevice::MakeShader(const ShaderDesc& desc) {
  if (desc.vertexBody == nullptr || desc.fragmentBody == nullptr) {
    throw std::logic_error("shader " + desc.name + " lacks a stage");
  }
  if (desc.samplers.size() > kMaxBoundImages) {
    throw std::logic_error("shader " + desc.name + " has too many samplers");
  }
  ++stats_.resourcesMade;
  ++liveResources_;
  return {shaders_.Add(desc)};
}

PipelineId DummyDevice::MakePipeline(const PipelineDesc& desc) {
  // The shader has to be live here and again in ApplyUniforms, which looks it up through the
  // pipeline, so it must not be destroyed while the pipeline is in use.
  Require(shaders_, desc.shader.value, "shader");
  if (desc.layout.stride == 0) throw std::logic_error("a pipeline needs a vertex stride");
  if (HasInstanceAttributes(desc.layout) && desc.layout.instanceStride == 0) {
    throw std::logic_error("a pipeline with instance attributes needs an instance stride");
  }
  ++stats_.resourcesMade;
  ++liveResources_;
  return {pipelines_.Add(desc)};
}

TargetId DummyDevice::MakeTarget(const TargetDesc& desc) {
  if (desc.width <= 0 || desc.height <= 0) throw std::logic_error("a target needs a size");
  ++stats_.resourcesMade;
  ++liveResources_;
  Target target{desc, {}};
  // A sample count of 0 or less is stored as 1, so the later tests for a single sample can rely on
  // the stored value.
  target.desc.samples = std::max(1, desc.samples);
  // Only a single-sample target gets an image to sample from. For a multisampled one TargetImage()
  // returns an id that is not valid, and its content has to go through ResolveTarget() first.
  if (target.desc.samples == 1) {
    const PixelFormat format =
        desc.kind == TargetKind::Color ? PixelFormat::RGBA8 : PixelFormat::R8;
    // The image lives in the common pool, so it can be bound like any other, but it is marked as
    // the target's and left out of the resource counts: a target with its image counts as one.
    target.image = {images_.Add({{desc.width, desc.height, format}, true})};
  }
  return {targets_.Add(target)};
}

void DummyDevice::Destroy(BufferId id) {
  Release(buffers_, id.value, "buffer");
  --liveResources_;
}

void DummyDevice::Destroy(ImageId id) {
  // Removing the image alone would leave the target with a dead id.
  if (Require(images_, id.value, "image").ofTarget) {
    throw std::logic_error("a target's image goes with its target");
  }
  images_.Remove(id.value);
  --liveResources_;
}

void DummyDevice::Destroy(ShaderId id) {
  Release(shaders_, id.value, "shader");
  --liveResources_;
}

void DummyDevice::Destroy(PipelineId id) {
  Release(pipelines_, id.value, "pipeline");
  --liveResources_;
}

void DummyDevice::Destroy(TargetId id) {
  const Target target = Require(targets_, id.value, "target");
  // No second decrement of liveResources_, since MakeTarget did not count the image.
  if (target.image.valid()) images_.Remove(target.image.value);
  targets_.Remove(id.value);
  --liveResources_;
}

ImageId DummyDevice::TargetImage(TargetId id) {
  return Require(targets_, id.value, "target").image;
}

void DummyDevice::UpdateBuffer(BufferId id, const void* data, std::size_t size) {
  if (data == nullptr && size > 0) throw std::logic_error("buffer update without data");
  // The new size replaces the old one even when it is smaller, so later bindings cannot read the
  // tail of the former contents. Null data with size 0 empties the buffer.
  Require(buffers_, id.value, "buffer").size = size;
  ++stats_.bufferUpdates;
  stats_.bytesUploaded += size;
}

void DummyDevice::WriteBuffer(BufferId id, std::size_t offset, const void* data, std::size_t size) {
  if (data == nullptr && size > 0) throw std::logic_error("buffer write without data");
  Buffer& buffer = Require(buffers_, id.value, "buffer");
  if (offset + size > buffer.capacity) throw std::logic_error("buffer write past its end");
  // The size is the furthest end written so far: with 40 bytes filled, writing 20 at offset 30
  // makes it 50, and writing 10 at offset 0 then leaves it at 50.
  buffer.size = std::max(buffer.size, offset + size);
  ++stats_.bufferUpdates;
  stats_.bytesUploaded += size;
}

void DummyDevice::BeginPass(const Pass& pass) {
  if (inPass_) throw std::logic_error("a pass begins inside another");
  // A pass without a target draws to the window, whose size is not known here, so the pass's own
  // size stands in and the comparison below holds by itself.
  TargetDesc target{pass.width, pass.height};
  if (pass.target.valid()) target = Require(targets_, pass.target.value, "target").desc;
  if (pass.width != target.width || pass.height != target.height) {
    throw std::logic_error("a pass must have its target's size");
  }
  if (pass.width <= 0 || pass.height <= 0) throw std::logic_error("a pass needs a size");
  const Viewport& v = pass.viewport;
  // The far edges may touch the target's but not cross them: at width 800, x 600 with width 200
  // passes and with width 201 throws.
  if (v.x < 0 || v.y < 0 || v.width < 0 || v.height < 0 || v.x + v.width > pass.width ||
      v.y + v.height > pass.height) {
    throw std::logic_error("a viewport reaches outside its target");
  }
  inPass_ = true;
  lastPass_ = pass;
  // Nothing carries over from the pass before: a pipeline and then bindings must be applied again
  // before the first draw.
  pipeline_ = {};
  bound_ = false;
  ++stats_.passes;
  // Opens the log entry to which the draws of this pass are added.
  stats_.passLog.push_back({target, pass.viewport, pass.action});
}

void DummyDevice::ApplyPipeline(PipelineId id) {
  if (!inPass_) throw std::logic_error("pipeline applied outside a pass");
  Require(pipelines_, id.value, "pipeline");
  pipeline_ = id;
  // Bindings were checked against the former pipeline's layout, so they have to be applied again
  // after a change.
  bound_ = false;
  ++stats_.pipelineChanges;
}

void DummyDevice::ApplyBindings(const Bindings& bindings) {
  if (!pipeline_.valid()) throw std::logic_error("bindings applied without a pipeline");
  const PipelineDesc& pipeline = Require(pipelines_, pipeline_.value, "pipeline");
  boundBufferSize_ = Require(buffers_, bindings.vertexBuffer.value, "buffer").size;
  boundInstanceBytes_ = 0;
  if (HasInstanceAttributes(pipeline.layout)) {
    const std::size_t size = Require(buffers_, bindings.instanceBuffer.value, "buffer").size;
    if (bindings.instanceOffset > size) throw std::logic_error("instance offset past the buffer");
    // What is left after the offset limits the instances: 640 bytes at offset 128 leave 512,
    // enough for 8 instances of 64 bytes.
    boundInstanceBytes_ = size - bindings.instanceOffset;
  }
  for (const ImageId image : bindings.images) {
    // Empty slots are allowed; an image that is set must still be live.
    if (image.valid()) Require(images_, image.value, "image");
  }
  bound_ = true;
}

void DummyDevice::ApplyUniforms(std::span<const glm::vec4> values,
                                std::span<const glm::mat4> matrices) {
  const PipelineDesc& pipeline = Require(pipelines_, pipeline_.value, "pipeline");
  const ShaderDesc& shader = Require(shaders_, pipeline.shader.value, "shader");
  // Only the numbers of vectors and matrices are compared with the shader's declaration; the
  // values themselves are not kept.
  if (values.size() != shader.uniforms.size() || matrices.size() != shader.matrices.size()) {
    throw std::logic_error("shader " + shader.name + " takes " +
                           std::to_string(shader.uniforms.size()) + " vectors and " +
                           std::to_string(shader.matrices.size()) + " matrices");
  }
}

void DummyDevice::Draw(int firstVertex, int vertexCount, int instanceCount) {
  if (!bound_) throw std::logic_error("draw without bindings");
  const VertexLayout& layout = Require(pipelines_, pipeline_.value, "pipeline").layout;
  // The end of the range in bytes: first vertex 6, count 6 and stride 32 give 384, which the bound
  // buffer must hold.
  const std::size_t end = static_cast<std::size_t>(firstVertex + vertexCount) * layout.stride;
  // Negative arguments need their own test, since a first vertex of -3 with a count of 6 would
  // give a plausible end of 3.
  if (firstVertex < 0 || vertexCount < 0 || end > boundBufferSize_) {
    throw std::logic_error("draw reads past the end of its vertex buffer");
  }
  if (instanceCount < 1) throw std::logic_error("a draw needs an instance");
  if (HasInstanceAttributes(layout) &&
      static_cast<std::size_t>(instanceCount) * layout.instanceStride > boundInstanceBytes_) {
    throw std::logic_error("draw reads past the end of its instance buffer");
  }
  ++stats_.draws;
  stats_.vertices += vertexCount;
  stats_.instances += instanceCount;
  // Whole triangles per instance, times the instances: 7 vertices drawn 10 times count as 20. The
  // cast makes the product 64 bits wide. The vertices above are counted once, without the
  // instances.
  stats_.triangles += static_cast<long long>(vertexCount / 3) * instanceCount;
  stats_.passLog.back().draws += 1;
  stats_.passLog.back().instances += instanceCount;
}

void DummyDevice::EndPass() {
  if (!inPass_) throw std::logic_error("a pass ends that never began");
  inPass_ = false;
}

void DummyDevice::ResolveTarget(TargetId source, TargetId destination) {
  if (inPass_) throw std::logic_error("a resolve inside a pass");
  const TargetDesc& from = Require(targets_, source.value, "target").desc;
  // A destination that is not valid stands for the window, and then there is no size to compare.
  if (destination.valid()) {
    const TargetDesc& to = Require(targets_, destination.value, "target").desc;
    if (to.width != from.width || to.height != from.height || to.samples != 1) {
      throw std::logic_error("a resolve needs a single-sample target of the same size");
    }
  }
  ++stats_.resolves;
}

std::vector<std::uint8_t> DummyDevice::ReadPixels(TargetId id) {
  const TargetDesc& target = Require(targets_, id.value, "target").desc;
  if (target.kind != TargetKind::Color || target.samples > 1) {
    throw std::logic_error("only a single-sample colour target can be read back");
  }
  // The shared path also refuses a read inside a pass.
  return ReadWindowPixels(target.width, target.height);
}

std::vector<std::uint8_t> DummyDevice::ReadWindowPixels(int width, int height) {
  if (inPass_) throw std::logic_error("a read-back inside a pass");
  // Nothing is rasterised, so the pixels are all zero, but the length is that of a real RGBA read:
  // 2 by 2 pixels give 16 bytes.
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
}

}  // namespace curbside::detail
