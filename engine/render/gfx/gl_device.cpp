// OpenGL resources, passes and draws of GlDevice.
#include "engine/render/gfx/gl_device.h"

#include <algorithm>
#include <string>

#include "engine/render/display_error.h"

namespace curbside::detail {

namespace {

// Only the first line: the rest of a driver's log repeats it for every use.
std::string FirstLine(std::string log) {
  const auto end = log.find('\n');
  if (end != std::string::npos) log.resize(end);
  return log;
}

GLint ComponentCount(VertexFormat format) {
  return format == VertexFormat::Float4 ? 4 : 2;
}

template <typename Resource>
Resource& Require(ResourcePool<Resource>& pool, std::uint32_t id, const char* kind) {
  Resource* resource = pool.Find(id);
  if (resource == nullptr) throw DisplayError(std::string("no live ") + kind + " for this id");
  return *resource;
}

}  // namespace

GlDevice::GlDevice(GlLoader loader) {
  gl_.Load(loader);
  // Core profiles draw only with a vertex array bound; layouts are applied
  // to this one with each binding.
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.BindVertexArray(vertexArray_);
  CheckErrors("setting up the renderer");
}

GlDevice::~GlDevice() {
  buffers_.ForEach([&](Buffer& buffer) { gl_.DeleteBuffers(1, &buffer.name); });
  images_.ForEach([&](Image& image) { gl_.DeleteTextures(1, &image.name); });
  shaders_.ForEach([&](Shader& shader) { gl_.DeleteProgram(shader.program); });
  targets_.ForEach([&](Target& target) { ReleaseTarget(target); });
  gl_.DeleteVertexArrays(1, &vertexArray_);
}

void GlDevice::CheckErrors(const char* what) {
  if (const GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
    throw DisplayError("OpenGL error " + std::to_string(error) + " while " + what);
  }
}

BufferId GlDevice::MakeBuffer(const BufferDesc& desc) {
  Buffer buffer;
  buffer.usage = desc.usage == BufferUsage::Stream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  buffer.capacity = desc.size;
  gl_.GenBuffers(1, &buffer.name);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer.name);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(desc.size), desc.data, buffer.usage);
  CheckErrors("making a vertex buffer");
  return {buffers_.Add(buffer)};
}

void GlDevice::UpdateBuffer(BufferId id, const void* data, std::size_t size) {
  Buffer& buffer = Require(buffers_, id.value, "buffer");
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer.name);
  // Fresh storage every frame (grown by half again when outgrown), so the
  // driver need not wait for the previous frame's draws to finish reading.
  if (size > buffer.capacity) buffer.capacity = std::max(size, buffer.capacity * 3 / 2);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr, buffer.usage);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(size), data);
}

ImageId GlDevice::MakeImage(const ImageDesc& desc) {
  Image image;
  const bool single = desc.format == PixelFormat::R8;
  gl_.GenTextures(1, &image.name);
  gl_.BindTexture(GL_TEXTURE_2D, image.name);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, desc.width, desc.height, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, desc.pixels);
  const bool mipmapped = desc.mipLevels > 1;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, desc.mipLevels - 1);
  if (mipmapped) gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  CheckErrors("uploading an image");
  return {images_.Add(image)};
}

GLuint GlDevice::CompileStage(const ShaderDesc& desc, GLenum stage, const char* body) {
  const GLuint shader = gl_.CreateShader(stage);
  const char* sources[] = {kShaderVersionLine, body};
  gl_.ShaderSource(shader, 2, sources, nullptr);
  gl_.CompileShader(shader);
  GLint compiled = GL_FALSE;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  std::vector<GLchar> log(1024, '\0');
  gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  gl_.DeleteShader(shader);
  const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
  throw DisplayError("shader " + desc.name + " (" + stageName +
                     ") does not compile: " + FirstLine(log.data()));
}

ShaderId GlDevice::MakeShader(const ShaderDesc& desc) {
  const GLuint vertex = CompileStage(desc, GL_VERTEX_SHADER, desc.vertexBody);
  GLuint fragment = 0;
  try {
    fragment = CompileStage(desc, GL_FRAGMENT_SHADER, desc.fragmentBody);
  } catch (...) {
    gl_.DeleteShader(vertex);
    throw;
  }
  Shader shader;
  shader.program = gl_.CreateProgram();
  gl_.AttachShader(shader.program, vertex);
  gl_.AttachShader(shader.program, fragment);
  gl_.LinkProgram(shader.program);
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl_.GetProgramiv(shader.program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    std::vector<GLchar> log(1024, '\0');
    gl_.GetProgramInfoLog(shader.program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    gl_.DeleteProgram(shader.program);
    throw DisplayError("shader " + desc.name + " does not link: " + FirstLine(log.data()));
  }
  for (const std::string& uniform : desc.uniforms) {
    shader.uniforms.push_back(gl_.GetUniformLocation(shader.program, uniform.c_str()));
  }
  if (!desc.sampler.empty()) {
    gl_.UseProgram(shader.program);
    gl_.Uniform1i(gl_.GetUniformLocation(shader.program, desc.sampler.c_str()), 0);
  }
  return {shaders_.Add(shader)};
}

PipelineId GlDevice::MakePipeline(const PipelineDesc& desc) {
  Require(shaders_, desc.shader.value, "shader");
  return {pipelines_.Add({desc})};
}

TargetId GlDevice::MakeTarget(int width, int height) {
  Target target{0, 0, 0, width, height};
  gl_.GenTextures(1, &target.color);
  gl_.BindTexture(GL_TEXTURE_2D, target.color);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.GenRenderbuffers(1, &target.depth);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  gl_.GenFramebuffers(1, &target.framebuffer);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target.depth);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    ReleaseTarget(target);
    throw DisplayError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                       " framebuffer (status " + std::to_string(status) + ")");
  }
  return {targets_.Add(target)};
}

void GlDevice::ReleaseTarget(const Target& target) {
  gl_.DeleteFramebuffers(1, &target.framebuffer);
  gl_.DeleteTextures(1, &target.color);
  gl_.DeleteRenderbuffers(1, &target.depth);
}

void GlDevice::Destroy(BufferId id) {
  if (auto buffer = buffers_.Remove(id.value)) gl_.DeleteBuffers(1, &buffer->name);
}

void GlDevice::Destroy(ImageId id) {
  if (auto image = images_.Remove(id.value)) gl_.DeleteTextures(1, &image->name);
}

void GlDevice::Destroy(ShaderId id) {
  if (auto shader = shaders_.Remove(id.value)) gl_.DeleteProgram(shader->program);
}

void GlDevice::Destroy(PipelineId id) {
  pipelines_.Remove(id.value);
}

void GlDevice::Destroy(TargetId id) {
  if (auto target = targets_.Remove(id.value)) ReleaseTarget(*target);
}

void GlDevice::BeginPass(const Pass& pass) {
  const GLuint framebuffer =
      pass.target.valid() ? Require(targets_, pass.target.value, "target").framebuffer : 0;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl_.Viewport(0, 0, pass.width, pass.height);
  GLbitfield clear = 0;
  if (pass.action.clearColor) {
    const glm::vec4& color = pass.action.color;
    gl_.ClearColor(color.r, color.g, color.b, color.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (pass.action.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (clear != 0) gl_.Clear(clear);
  pipeline_ = nullptr;
  shader_ = nullptr;
}

void GlDevice::ApplyBlend(BlendMode blend) {
  if (blend == BlendMode::Opaque) {
    gl_.Disable(GL_BLEND);
    return;
  }
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlDevice::ApplyPipeline(PipelineId id) {
  pipeline_ = &Require(pipelines_, id.value, "pipeline");
  shader_ = &Require(shaders_, pipeline_->desc.shader.value, "shader");
  gl_.UseProgram(shader_->program);
  ApplyBlend(pipeline_->desc.blend);
  if (pipeline_->desc.depthTest) {
    gl_.Enable(GL_DEPTH_TEST);
  } else {
    gl_.Disable(GL_DEPTH_TEST);
  }
  gl_.Disable(GL_CULL_FACE);
}

void GlDevice::ApplyBindings(const Bindings& bindings) {
  if (pipeline_ == nullptr) throw DisplayError("bindings applied without a pipeline");
  gl_.BindBuffer(GL_ARRAY_BUFFER, Require(buffers_, bindings.vertexBuffer.value, "buffer").name);
  const VertexLayout& layout = pipeline_->desc.layout;
  for (const VertexAttribute& attribute : layout.attributes) {
    const auto location = static_cast<GLuint>(attribute.location);
    gl_.EnableVertexAttribArray(location);
    gl_.VertexAttribPointer(location, ComponentCount(attribute.format), GL_FLOAT, GL_FALSE,
                            static_cast<GLsizei>(layout.stride),
                            reinterpret_cast<const void*>(attribute.offset));
  }
  if (bindings.image.valid()) {
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, Require(images_, bindings.image.value, "image").name);
  }
}

void GlDevice::ApplyUniforms(const std::vector<glm::vec4>& values) {
  if (shader_ == nullptr) throw DisplayError("uniforms applied without a pipeline");
  const std::size_t count = std::min(values.size(), shader_->uniforms.size());
  for (std::size_t i = 0; i < count; ++i) gl_.Uniform4fv(shader_->uniforms[i], 1, &values[i].x);
}

void GlDevice::Draw(int firstVertex, int vertexCount) {
  if (vertexCount > 0) gl_.DrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
}

void GlDevice::EndPass() {
  if (pipeline_ != nullptr) {
    for (const VertexAttribute& attribute : pipeline_->desc.layout.attributes) {
      gl_.DisableVertexAttribArray(static_cast<GLuint>(attribute.location));
    }
  }
  gl_.Disable(GL_BLEND);
  pipeline_ = nullptr;
  shader_ = nullptr;
}

std::vector<std::uint8_t> GlDevice::ReadPixels(TargetId id) {
  const Target& target = Require(targets_, id.value, "target");
  const std::size_t rowBytes = static_cast<std::size_t>(target.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(target.height));
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int row = 0; row < target.height; ++row) {
    const auto source = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row;
    const auto destination =
        topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (target.height - 1 - row);
    std::copy(source, source + static_cast<std::ptrdiff_t>(rowBytes), destination);
  }
  return topDown;
}

}  // namespace curbside::detail
