// Checks and counts of DummyDevice.
#include "engine/render/gfx/dummy_device.h"

#include <stdexcept>
#include <string>

namespace curbside::detail {

namespace {

template <typename Resource>
Resource& Require(ResourcePool<Resource>& pool, std::uint32_t id, const char* kind) {
  Resource* resource = pool.Find(id);
  if (resource == nullptr) {
    throw std::logic_error(std::string("no live ") + kind + " with id " + std::to_string(id));
  }
  return *resource;
}

template <typename Resource>
void Release(ResourcePool<Resource>& pool, std::uint32_t id, const char* kind) {
  Require(pool, id, kind);
  pool.Remove(id);
}

}  // namespace

BufferId DummyDevice::MakeBuffer(const BufferDesc& desc) {
  ++stats_.resourcesMade;
  return {buffers_.Add({desc.data != nullptr ? desc.size : 0})};
}

ImageId DummyDevice::MakeImage(const ImageDesc& desc) {
  if (desc.width <= 0 || desc.height <= 0) throw std::logic_error("an image needs a size");
  ++stats_.resourcesMade;
  return {images_.Add(desc)};
}

ShaderId DummyDevice::MakeShader(const ShaderDesc& desc) {
  if (desc.vertexBody == nullptr || desc.fragmentBody == nullptr) {
    throw std::logic_error("shader " + desc.name + " lacks a stage");
  }
  ++stats_.resourcesMade;
  return {shaders_.Add(desc)};
}

PipelineId DummyDevice::MakePipeline(const PipelineDesc& desc) {
  Require(shaders_, desc.shader.value, "shader");
  if (desc.layout.stride == 0) throw std::logic_error("a pipeline needs a vertex stride");
  ++stats_.resourcesMade;
  return {pipelines_.Add(desc)};
}

TargetId DummyDevice::MakeTarget(int width, int height) {
  if (width <= 0 || height <= 0) throw std::logic_error("a target needs a size");
  ++stats_.resourcesMade;
  return {targets_.Add({width, height})};
}

void DummyDevice::Destroy(BufferId id) {
  Release(buffers_, id.value, "buffer");
}

void DummyDevice::Destroy(ImageId id) {
  Release(images_, id.value, "image");
}

void DummyDevice::Destroy(ShaderId id) {
  Release(shaders_, id.value, "shader");
}

void DummyDevice::Destroy(PipelineId id) {
  Release(pipelines_, id.value, "pipeline");
}

void DummyDevice::Destroy(TargetId id) {
  Release(targets_, id.value, "target");
}

void DummyDevice::UpdateBuffer(BufferId id, const void* data, std::size_t size) {
  if (data == nullptr && size > 0) throw std::logic_error("buffer update without data");
  Require(buffers_, id.value, "buffer").size = size;
  ++stats_.bufferUpdates;
  stats_.bytesUploaded += size;
}

void DummyDevice::BeginPass(const Pass& pass) {
  if (inPass_) throw std::logic_error("a pass begins inside another");
  if (pass.target.valid()) Require(targets_, pass.target.value, "target");
  if (pass.width <= 0 || pass.height <= 0) throw std::logic_error("a pass needs a size");
  inPass_ = true;
  lastPass_ = pass;
  pipeline_ = {};
  bound_ = false;
  ++stats_.passes;
}

void DummyDevice::ApplyPipeline(PipelineId id) {
  if (!inPass_) throw std::logic_error("pipeline applied outside a pass");
  stride_ = Require(pipelines_, id.value, "pipeline").layout.stride;
  pipeline_ = id;
  bound_ = false;
  ++stats_.pipelineChanges;
}

void DummyDevice::ApplyBindings(const Bindings& bindings) {
  if (!pipeline_.valid()) throw std::logic_error("bindings applied without a pipeline");
  boundBufferSize_ = Require(buffers_, bindings.vertexBuffer.value, "buffer").size;
  if (bindings.image.valid()) Require(images_, bindings.image.value, "image");
  bound_ = true;
}

void DummyDevice::ApplyUniforms(const std::vector<glm::vec4>& values) {
  const PipelineDesc& pipeline = Require(pipelines_, pipeline_.value, "pipeline");
  const ShaderDesc& shader = Require(shaders_, pipeline.shader.value, "shader");
  if (values.size() != shader.uniforms.size()) {
    throw std::logic_error("shader " + shader.name + " takes " +
                           std::to_string(shader.uniforms.size()) + " uniforms");
  }
}

void DummyDevice::Draw(int firstVertex, int vertexCount) {
  if (!bound_) throw std::logic_error("draw without bindings");
  const std::size_t end = static_cast<std::size_t>(firstVertex + vertexCount) * stride_;
  if (firstVertex < 0 || vertexCount < 0 || end > boundBufferSize_) {
    throw std::logic_error("draw reads past the end of its vertex buffer");
  }
  ++stats_.draws;
  stats_.vertices += vertexCount;
}

void DummyDevice::EndPass() {
  if (!inPass_) throw std::logic_error("a pass ends that never began");
  inPass_ = false;
}

std::vector<std::uint8_t> DummyDevice::ReadPixels(TargetId id) {
  const Target& target = Require(targets_, id.value, "target");
  return std::vector<std::uint8_t>(static_cast<std::size_t>(target.width) *
                                   static_cast<std::size_t>(target.height) * 4);
}

}  // namespace curbside::detail
