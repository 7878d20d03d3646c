// OpenGL resources, passes and draws of GlDevice.
#include "engine/render/gfx/gl_device.h"

#include <algorithm>
#include <string>

#include "engine/render/gfx/display_error.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

// Only the first line: the rest of a driver's log repeats it for every use.
std::string FirstLine(std::string log) {
  // A log with no line break comes back whole, and an empty one stays empty.
  const auto end = log.find('\n');
  if (end != std::string::npos) log.resize(end);
  return log;
}

// Gives the number of floats per vertex that BindAttributes passes to glVertexAttribPointer; each
// format is made of GL_FLOATs.
GLint ComponentCount(VertexFormat format) {
  switch (format) {
    case VertexFormat::Float2:
      return 2;
    case VertexFormat::Float3:
      return 3;
    case VertexFormat::Float4:
      return 4;
  }
  // Reached only by a value outside the enum, since every named format returns above.
  return 4;
}

// Turns an id into its pool entry or throws, so callers never handle null. The reference points at
// the pool's own entry, so changes through it, such as a grown buffer capacity, persist.
template <typename Resource>
Resource& Require(ResourcePool<Resource>& pool, std::uint32_t id, const char* kind) {
  Resource* resource = pool.Find(id);
  if (resource == nullptr) throw DisplayError(std::string("no live ") + kind + " for this id");
  return *resource;
}

// Said once a run: a screenshot's hidden surface makes a device of its own.
void LogSoftwareRenderer(const std::string& renderer) {
  // Static to the function, so the flag is shared by every device in the process.
  static bool logged = false;
  if (logged) return;
  logged = true;
  Debug::Log("Graphics: " + renderer + " draws on the CPU; multisampling stays off");
}

}  // namespace

// Matches Mesa's two CPU rasterizers by substring, because the renderer string usually carries
// more than the bare name. The search is case-sensitive.
bool IsSoftwareRendererName(std::string_view renderer) {
  return renderer.find("llvmpipe") != std::string_view::npos ||
         renderer.find("softpipe") != std::string_view::npos;
}

// Needs a current GL context, as does every other call here. The function pointers are loaded
// first because everything after goes through them.
GlDevice::GlDevice(GlLoader loader) {
  gl_.Load(loader);
  // Core profiles draw only with a vertex array bound; layouts are applied
  // to this one with each binding.
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.BindVertexArray(vertexArray_);
  // Both limits are kept for later: MakeTarget lowers sample counts to the first, MakeImage
  // refuses sides longer than the second.
  gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxImageSize_);
  // glGetString may return null on an error, so the pointer is tested before the name is searched.
  const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  softwareRenderer_ = renderer != nullptr && IsSoftwareRendererName(renderer);
  if (softwareRenderer_) LogSoftwareRenderer(renderer);
  CheckErrors("setting up the renderer");
}

// Textures owned by a target are skipped in the image loop and deleted by ReleaseTarget, or they
// would be deleted twice. Pipelines are absent because they hold no GL object. The context must
// still be current.
GlDevice::~GlDevice() {
  buffers_.ForEach([&](Buffer& buffer) { gl_.DeleteBuffers(1, &buffer.name); });
  images_.ForEach([&](Image& image) {
    if (!image.ofTarget) gl_.DeleteTextures(1, &image.name);
  });
  shaders_.ForEach([&](Shader& shader) { gl_.DeleteProgram(shader.program); });
  targets_.ForEach([&](Target& target) { ReleaseTarget(target); });
  gl_.DeleteVertexArrays(1, &vertexArray_);
}

// Reads one error flag and names the step being checked. The error itself may stem from an earlier
// call that made no check, for instance in UpdateBuffer or Draw.
void GlDevice::CheckErrors(const char* what) {
  if (const GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
    throw DisplayError("OpenGL error " + std::to_string(error) + " while " + what);
  }
}

// With null data glBufferData only reserves the bytes, which WriteBuffer or UpdateBuffer fill
// later. The reserved size is remembered as the capacity that UpdateBuffer compares against.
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

// Reallocates at full capacity, then copies only the bytes given. With a capacity of 1000, 1200
// bytes grow it to 1500, and 4000 bytes grow it to exactly 4000, since half again would be too
// little. It never shrinks, and bytes past size are undefined after the call.
void GlDevice::UpdateBuffer(BufferId id, const void* data, std::size_t size) {
  Buffer& buffer = Require(buffers_, id.value, "buffer");
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer.name);
  // Fresh storage every frame (grown by half again when outgrown), so the
  // driver need not wait for the previous frame's draws to finish reading.
  if (size > buffer.capacity) buffer.capacity = std::max(size, buffer.capacity * 3 / 2);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr, buffer.usage);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(size), data);
}

// Unlike UpdateBuffer this keeps the storage and the bytes around the written range. The range
// must lie within the buffer's storage; GL rejects one that runs past the end, and the check below
// turns that into a DisplayError.
void GlDevice::WriteBuffer(BufferId id, std::size_t offset, const void* data, std::size_t size) {
  Buffer& buffer = Require(buffers_, id.value, "buffer");
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer.name);
  gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
                    data);
  CheckErrors("writing a vertex buffer");
}

ImageId GlDevice::MakeImage(const ImageDesc& desc) {
  // Checked before a texture name is generated, so a refusal leaves nothing to release.
  RequireImageSize(desc, maxImageSize_);
  Image image;
  const bool single = desc.format == PixelFormat::R8;
  gl_.GenTextures(1, &image.name);
  gl_.BindTexture(GL_TEXTURE_2D, image.name);
  // Rows are tightly packed. At GL's default alignment of 4, an R8 image 5 pixels wide would be
  // read as if each row took 8 bytes, which skews the picture and reads past the end.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, desc.width, desc.height, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, desc.pixels);
  const bool mipmapped = desc.mipLevels > 1;
  // Tells GL where the chain ends: 5 levels give a maximum level of 4. Without it a mipmapping
  // filter would expect levels down to 1x1 and treat a shorter chain as incomplete.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, desc.mipLevels - 1);
  if (mipmapped && desc.pixels != nullptr) UploadMipLevels(desc);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = desc.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // The texture is not in the pool yet, so neither Destroy nor the destructor could free it; it
  // has to be deleted here before the error travels on.
  try {
    CheckErrors("uploading an image");
  } catch (const DisplayError&) {
    gl_.DeleteTextures(1, &image.name);
    throw;
  }
  return {images_.Add(image)};
}

// The chain is averaged here rather than by glGenerateMipmap: the software
// renderer makes that a draw, whose shaders it first compiles, and that
// cost tens of milliseconds of start-up for the text atlas alone.
void GlDevice::UploadMipLevels(const ImageDesc& desc) {
  const bool single = desc.format == PixelFormat::R8;
  const int channels = single ? 1 : 4;
  // Starts from a copy of the full-size pixels, width x height x channels bytes. Level 0 itself is
  // already uploaded by MakeImage.
  MipLevel level{desc.width, desc.height,
                 std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(desc.pixels),
                                           static_cast<const std::uint8_t*>(desc.pixels) +
                                               static_cast<std::size_t>(desc.width) *
                                                   static_cast<std::size_t>(desc.height) *
                                                   static_cast<std::size_t>(channels))};
  // Each level is made from the one before it, so the steps must run in order. This relies on
  // MakeImage having the texture bound and the unpack alignment at 1.
  for (int index = 1; index < desc.mipLevels; ++index) {
    level = HalveMipLevel(level, channels);
    gl_.TexImage2D(GL_TEXTURE_2D, index, single ? GL_R8 : GL_RGBA8, level.width, level.height, 0,
                   single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
  }
}

GLuint GlDevice::CompileStage(const ShaderDesc& desc, GLenum stage, const char* body) {
  const GLuint shader = gl_.CreateShader(stage);
  // GL joins the two strings into one source. The version line has to come first, which is why the
  // bodies carry none; null lengths mean that both strings end at their terminator.
  const char* sources[] = {kShaderVersionLine, body};
  gl_.ShaderSource(shader, 2, sources, nullptr);
  gl_.CompileShader(shader);
  GLint compiled = GL_FALSE;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  // GL writes at most this many characters including the terminator, so the data reads as a C
  // string. A longer log is cut off, which rarely matters as only its first line is reported. It
  // must be fetched before the shader is deleted.
  std::vector<GLchar> log(1024, '\0');
  gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  gl_.DeleteShader(shader);
  const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
  throw DisplayError("shader " + desc.name + " (" + stageName +
                     ") does not compile: " + FirstLine(log.data()));
}

// Compiles both stages, links them and looks up every location once, so that drawing needs no
// lookups by name. Each failure path deletes what was made before it throws.
ShaderId GlDevice::MakeShader(const ShaderDesc& desc) {
  const GLuint vertex = CompileStage(desc, GL_VERTEX_SHADER, desc.vertexBody);
  GLuint fragment = 0;
  try {
    // If the fragment stage fails, CompileStage has deleted its own shader but the vertex shader
    // is still held here.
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
  // Shaders attached to a program are only marked for deletion and go when the program does, so
  // from here on the program is the only name to keep, even if linking failed.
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
  // Locations keep the order of the names, as ApplyUniforms matches values by index. A uniform the
  // linker dropped gives -1, which glUniform ignores; its slot stays so that later values do not
  // shift.
  for (const std::string& uniform : desc.uniforms) {
    shader.uniforms.push_back(gl_.GetUniformLocation(shader.program, uniform.c_str()));
  }
  for (const std::string& matrix : desc.matrices) {
    shader.matrices.push_back(gl_.GetUniformLocation(shader.program, matrix.c_str()));
  }
  // glUniform1i writes to the program in use. Sampler units are program state, so setting them
  // once suffices: sampler 0 reads unit 0, sampler 1 unit 1, the same units ApplyBindings fills.
  gl_.UseProgram(shader.program);
  for (std::size_t unit = 0; unit < desc.samplers.size() && unit < kMaxBoundImages; ++unit) {
    gl_.Uniform1i(gl_.GetUniformLocation(shader.program, desc.samplers[unit].c_str()),
                  static_cast<GLint>(unit));
  }
  return {shaders_.Add(shader)};
}

// A pipeline is just a stored copy of its description, with no GL object behind it. The shader
// must be live now, and ApplyPipeline looks it up again at each use.
PipelineId GlDevice::MakePipeline(const PipelineDesc& desc) {
  Require(shaders_, desc.shader.value, "shader");
  return {pipelines_.Add({desc})};
}

// Attaches to the framebuffer currently bound, so MakeTarget binds it first. It expects the sample
// count already clamped.
void GlDevice::AttachColor(Target& target) {
  const TargetDesc& desc = target.desc;
  // Multisampled colour goes into a renderbuffer, which shaders cannot sample. colorTexture
  // therefore stays 0, and MakeTarget registers no image for the target.
  if (desc.samples > 1) {
    gl_.GenRenderbuffers(1, &target.colorRenderbuffer);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, target.colorRenderbuffer);
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, GL_RGBA8, desc.width,
                                       desc.height);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                target.colorRenderbuffer);
    return;
  }
  gl_.GenTextures(1, &target.colorTexture);
  gl_.BindTexture(GL_TEXTURE_2D, target.colorTexture);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colorTexture,
                           0);
}

void GlDevice::AttachDepth(Target& target) {
  const TargetDesc& desc = target.desc;
  // A shadow map's depth has to be sampled later, so it is a texture; a colour target's depth
  // serves only the depth test and can be a renderbuffer.
  if (desc.kind == TargetKind::ShadowMap) {
    gl_.GenTextures(1, &target.depthTexture);
    gl_.BindTexture(GL_TEXTURE_2D, target.depthTexture);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, desc.width, desc.height, 0,
                   GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now compares instead of returning depth: a reference of 0.4 against a stored 0.5
    // gives 1 (lit), 0.6 gives 0. Linear filtering blends the neighbouring results, so three
    // passes out of four at equal weight give 0.75.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                             target.depthTexture, 0);
    return;
  }
  gl_.GenRenderbuffers(1, &target.depthRenderbuffer);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, target.depthRenderbuffer);
  // All attachments must have the same sample count or the framebuffer is incomplete. Zero samples
  // means ordinary storage, which matches the plain colour texture of a single-sample target.
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples > 1 ? desc.samples : 0,
                                     GL_DEPTH24_STENCIL8, desc.width, desc.height);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target.depthRenderbuffer);
}

TargetId GlDevice::MakeTarget(const TargetDesc& desc) {
  Target target;
  target.desc = desc;
  // The inner max keeps the upper bound at 1 or more, as std::clamp requires. With a driver limit
  // of 4, a request for 8 becomes 4 and a request for 0 becomes 1. The stored count is the one
  // actually used.
  target.desc.samples = std::clamp(desc.samples, 1, std::max(1, static_cast<int>(maxSamples_)));
  gl_.GenFramebuffers(1, &target.framebuffer);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  if (desc.kind == TargetKind::Color) {
    AttachColor(target);
  } else {
    // A shadow map has no colour attachment. Naming one as draw or read buffer can make the
    // framebuffer incomplete, so both are set to none; the setting belongs to this framebuffer
    // alone.
    const GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
  }
  AttachDepth(target);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is judged, so the window's framebuffer is bound again on failure as
  // well.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    ReleaseTarget(target);
    throw DisplayError("cannot create a " + std::to_string(desc.width) + "x" +
                       std::to_string(desc.height) + " framebuffer (status " +
                       std::to_string(status) + ")");
  }
  // Picks the colour texture, or the depth texture of a shadow map. Both are 0 for a multisampled
  // target, whose image then stays none.
  const GLuint readable = target.colorTexture != 0 ? target.colorTexture : target.depthTexture;
  // The true marks the texture as owned by the target, so Destroy(ImageId) and the destructor's
  // image loop leave it alone.
  if (readable != 0) target.image = {images_.Add({readable, true})};
  return {targets_.Add(target)};
}

// Frees whatever the target has, skipping names that are 0, so it also serves the half-made target
// of a failed MakeTarget. The image entry goes first, so no id is left naming a deleted texture.
void GlDevice::ReleaseTarget(const Target& target) {
  if (target.image.valid()) images_.Remove(target.image.value);
  gl_.DeleteFramebuffers(1, &target.framebuffer);
  for (const GLuint texture : {target.colorTexture, target.depthTexture}) {
    if (texture != 0) gl_.DeleteTextures(1, &texture);
  }
  for (const GLuint renderbuffer : {target.colorRenderbuffer, target.depthRenderbuffer}) {
    if (renderbuffer != 0) gl_.DeleteRenderbuffers(1, &renderbuffer);
  }
}

ImageId GlDevice::TargetImage(TargetId id) {
  return Require(targets_, id.value, "target").image;
}

void GlDevice::Destroy(BufferId id) {
  // The GL name is deleted only when the pool hands back an entry, so an id without one is ignored
  // rather than refused as Require would.
  if (auto buffer = buffers_.Remove(id.value)) gl_.DeleteBuffers(1, &buffer->name);
}

void GlDevice::Destroy(ImageId id) {
  // Looked up before removal because a target's image must stay in the pool until its target goes.
  // The texture is deleted while the entry is still there to read its name from.
  const Image* image = images_.Find(id.value);
  if (image == nullptr || image->ofTarget) return;
  gl_.DeleteTextures(1, &image->name);
  images_.Remove(id.value);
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

// Binds the target, limits drawing to the pass's area, clears, and forgets the pipeline of any
// earlier pass.
void GlDevice::BeginPass(const Pass& pass) {
  const GLuint framebuffer =
      pass.target.valid() ? Require(targets_, pass.target.value, "target").framebuffer : 0;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The pass's area is used only if both sides are positive. In a 1024x512 target, a viewport of
  // {512, 0, 512, 512} draws into and clears just the right half.
  const Viewport whole{0, 0, pass.width, pass.height};
  const Viewport& area =
      pass.viewport.width > 0 && pass.viewport.height > 0 ? pass.viewport : whole;
  gl_.Viewport(area.x, area.y, area.width, area.height);
  // Clears ignore the viewport; the scissor keeps them inside it.
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(area.x, area.y, area.width, area.height);
  // glClear obeys the colour mask, so a mask left off by a depth-only pipeline would silently drop
  // the colour clear.
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  GLbitfield clear = 0;
  if (pass.action.clearColor) {
    const glm::vec4& color = pass.action.color;
    gl_.ClearColor(color.r, color.g, color.b, color.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // Depth and stencil share one packed buffer in colour targets, and they are cleared together.
  if (pass.action.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (clear != 0) gl_.Clear(clear);
  // Each pass has to apply a pipeline of its own; until it does, ApplyBindings and ApplyUniforms
  // throw.
  pipeline_ = nullptr;
  shader_ = nullptr;
}

void GlDevice::ApplyBlend(BlendMode blend) {
  if (blend == BlendMode::Opaque) {
    gl_.Disable(GL_BLEND);
    return;
  }
  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up. Source red 1 with alpha 0.5 over red 0.2
  // with alpha 0.5 gives red 0.6 and alpha 0.75; using the colour factors for alpha would give
  // only 0.5.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Sets every piece of state a pipeline describes, including the disabled ones, so nothing carries
// over from the previous pipeline. The pointers kept here are what the bindings and uniforms of
// the following draws consult.
void GlDevice::ApplyPipeline(PipelineId id) {
  pipeline_ = &Require(pipelines_, id.value, "pipeline");
  shader_ = &Require(shaders_, pipeline_->desc.shader.value, "shader");
  gl_.UseProgram(shader_->program);
  ApplyBlend(pipeline_->desc.blend);
  const PipelineDesc& desc = pipeline_->desc;
  if (desc.depthTest) {
    gl_.Enable(GL_DEPTH_TEST);
  } else {
    gl_.Disable(GL_DEPTH_TEST);
  }
  if (desc.cull == CullMode::Back) {
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
  } else {
    gl_.Disable(GL_CULL_FACE);
  }
  const GLboolean color = desc.colorWrites ? GL_TRUE : GL_FALSE;
  gl_.ColorMask(color, color, color, color);
}

// Must follow ApplyPipeline, whose layout decides how the buffers are read. After a change of
// pipeline the bindings have to be applied again.
void GlDevice::ApplyBindings(const Bindings& bindings) {
  if (pipeline_ == nullptr) throw DisplayError("bindings applied without a pipeline");
  BindAttributes(bindings);
  for (std::size_t unit = 0; unit < kMaxBoundImages; ++unit) {
    // An empty slot leaves its unit as it was, with whatever texture was bound there before.
    if (!bindings.images[unit].valid()) continue;
    gl_.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    gl_.BindTexture(GL_TEXTURE_2D, Require(images_, bindings.images[unit].value, "image").name);
  }
  // MakeImage and the attach functions bind textures without choosing a unit, so unit 0 is made
  // active again to keep them off the others.
  gl_.ActiveTexture(GL_TEXTURE0);
}

void GlDevice::BindAttributes(const Bindings& bindings) {
  const VertexLayout& layout = pipeline_->desc.layout;
  const GLuint vertices = Require(buffers_, bindings.vertexBuffer.value, "buffer").name;
  GLuint instances = 0;
  for (const VertexAttribute& attribute : layout.attributes) {
    // Looked up at the first per-instance attribute and reused for the rest, so a layout without
    // such attributes needs no instance buffer.
    if (attribute.perInstance && instances == 0) {
      instances = Require(buffers_, bindings.instanceBuffer.value, "instance buffer").name;
    }
    const auto location = static_cast<GLuint>(attribute.location);
    const bool perInstance = attribute.perInstance;
    // glVertexAttribPointer records the buffer bound at that moment, so the right one must be
    // bound before each pointer is set.
    gl_.BindBuffer(GL_ARRAY_BUFFER, perInstance ? instances : vertices);
    // The starting instance is chosen by shifting the pointer: an attribute at offset 16 with an
    // instance offset of 640 starts at byte 656, which is instance 10 when the stride is 64.
    const std::size_t offset = attribute.offset + (perInstance ? bindings.instanceOffset : 0);
    gl_.EnableVertexAttribArray(location);
    gl_.VertexAttribPointer(
        location, ComponentCount(attribute.format), GL_FLOAT, GL_FALSE,
        static_cast<GLsizei>(perInstance ? layout.instanceStride : layout.stride),
        reinterpret_cast<const void*>(offset));
    // The one vertex array remembers divisors across layouts, so 0 is set explicitly; a location
    // last used per instance would otherwise keep advancing that way.
    gl_.VertexAttribDivisor(location, perInstance ? 1 : 0);
  }
}

void GlDevice::ApplyUniforms(std::span<const glm::vec4> values,
                             std::span<const glm::mat4> matrices) {
  if (shader_ == nullptr) throw DisplayError("uniforms applied without a pipeline");
  // Surplus values are ignored. Uniforms without a value keep what the program last held, as
  // uniforms are program state.
  const std::size_t count = std::min(values.size(), shader_->uniforms.size());
  for (std::size_t i = 0; i < count; ++i) gl_.Uniform4fv(shader_->uniforms[i], 1, &values[i].x);
  const std::size_t matrixCount = std::min(matrices.size(), shader_->matrices.size());
  for (std::size_t i = 0; i < matrixCount; ++i) {
    // Not transposed: glm stores matrices by column, as GL expects, so the address of the first
    // element passes all 16 floats.
    gl_.UniformMatrix4fv(shader_->matrices[i], 1, GL_FALSE, &matrices[i][0][0]);
  }
}

void GlDevice::Draw(int firstVertex, int vertexCount, int instanceCount) {
  // An empty batch is skipped, so callers need not test for it.
  if (vertexCount <= 0 || instanceCount <= 0) return;
  // For a single instance the plain draw gives the same result, with per-instance attributes
  // reading their first element.
  if (instanceCount == 1) {
    gl_.DrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
  } else {
    gl_.DrawArraysInstanced(GL_TRIANGLES, firstVertex, vertexCount, instanceCount);
  }
}

void GlDevice::EndPass() {
  // Arrays left enabled would stay so in the shared vertex array and be fetched by later draws
  // whose layouts do not use them. A pass that applied no pipeline has none to disable.
  if (pipeline_ != nullptr) {
    for (const VertexAttribute& attribute : pipeline_->desc.layout.attributes) {
      gl_.DisableVertexAttribArray(static_cast<GLuint>(attribute.location));
    }
  }
  gl_.Disable(GL_BLEND);
  // The scissor also clips blits, so left on it would cut ResolveTarget down to the last pass's
  // area.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  pipeline_ = nullptr;
  shader_ = nullptr;
}

void GlDevice::ResolveTarget(TargetId source, TargetId destination) {
  const Target& from = Require(targets_, source.value, "target");
  const GLuint to =
      destination.valid() ? Require(targets_, destination.value, "target").framebuffer : 0;
  // The source's size serves for both rectangles, because a multisampled blit must not scale; the
  // destination has to be the same size.
  const int w = from.desc.width;
  const int h = from.desc.height;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // Copies colour only. From a multisampled source the blit itself combines the samples of each
  // pixel.
  gl_.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> GlDevice::ReadPixels(TargetId id) {
  const Target& found = Require(targets_, id.value, "target");
  // A shadow map has no colour to read, and glReadPixels refuses a multisampled framebuffer. Such
  // a target is first resolved into a single-sample one, which is then read.
  if (found.desc.kind != TargetKind::Color || found.desc.samples > 1) {
    throw DisplayError("only a single-sample colour target can be read back");
  }
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, found.framebuffer);
  std::vector<std::uint8_t> pixels =
      ReadBoundPixels(GL_COLOR_ATTACHMENT0, found.desc.width, found.desc.height);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

std::vector<std::uint8_t> GlDevice::ReadWindowPixels(int width, int height) {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The window's framebuffer has no colour attachments, so its back buffer is named instead.
  return ReadBoundPixels(GL_BACK, width, height);
}

// Reads from whatever framebuffer the caller bound for reading, then flips the rows, since GL
// delivers the bottom row first and callers expect the top one.
std::vector<std::uint8_t> GlDevice::ReadBoundPixels(GLenum buffer, int width, int height) {
  // Widened before multiplying, so the byte counts of large images are not computed in int.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
  gl_.ReadBuffer(buffer);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // Errors stay latched until read, so this also catches those of the frame's draws.
  CheckErrors("drawing and reading back a frame");
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int row = 0; row < height; ++row) {
    // Row 0 of the source is the bottom one and lands last: with a height of 3, rows 0, 1, 2 go to
    // 2, 1, 0.
    const auto source = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row;
    const auto destination =
        topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (height - 1 - row);
    std::copy(source, source + static_cast<std::ptrdiff_t>(rowBytes), destination);
  }
  return topDown;
}

}  // namespace curbside::detail
