// The frame's passes, in order, for Renderer.
#include "engine/render/renderer.h"

namespace curbside::detail {

namespace {

// Draws a frame into the window or an offscreen target that is kept between frames. The public
// draw calls all end in DrawFrame, which prepares the UI, draws the scene, then draws the UI over
// it in a pass of its own. Reading the offscreen image back needs an earlier DrawOffscreen.
constexpr glm::vec4 kBackground{0.07f, 0.08f, 0.10f, 1.0f};

const RenderScene& NoScene() {
  static const RenderScene empty;
  return empty;
}

}  // namespace

// scene_ is given meshes_, so meshes_ must stay declared before it. The device is held by
// reference and must outlive the renderer.
Renderer::Renderer(GfxDevice& device, const TextAtlas& atlas)
    : device_(device),
      meshes_(device),
      renderTextures_(device),
      scene_(device, meshes_),
      ui_(device, atlas) {}

Renderer::~Renderer() {
  if (offscreen_.valid()) device_.Destroy(offscreen_);
}

void Renderer::DrawToWindow(const RenderScene& scene, const DrawList& ui, int width, int height) {
  DrawFrame({}, scene, ui, width, height);
}

void Renderer::DrawToWindow(const DrawList& ui, int width, int height) {
  DrawToWindow(NoScene(), ui, width, height);
}

void Renderer::DrawOffscreen(const RenderScene& scene, const DrawList& ui, int width, int height) {
  SizeOffscreen(width, height);
  DrawFrame(offscreen_, scene, ui, width, height);
}

void Renderer::DrawOffscreen(const DrawList& ui, int width, int height) {
  DrawOffscreen(NoScene(), ui, width, height);
}

void Renderer::SizeOffscreen(int width, int height) {
  if (offscreen_.valid() && width == offscreenWidth_ && height == offscreenHeight_) return;
  if (offscreen_.valid()) device_.Destroy(offscreen_);
  offscreen_ = {};  // stays empty if the new size is refused
  // If this throws, the empty id keeps the destructor from destroying the old target again, and
  // the next call tries anew even at the old size.
  offscreen_ = device_.MakeTarget({width, height});
  offscreenWidth_ = width;
  offscreenHeight_ = height;
}

std::vector<std::uint8_t> Renderer::ReadOffscreen() {
  if (!offscreen_.valid()) return {};
  return device_.ReadPixels(offscreen_);
}

std::vector<std::uint8_t> Renderer::ReadWindow(int width, int height) {
  return device_.ReadWindowPixels(width, height);
}

// The renderer keeps no record of this target; the caller must hand it to Destroy.
ViewTexture Renderer::MakeRenderTexture(int width, int height) {
  const TargetId target = device_.MakeTarget({width, height});
  return {target, device_.TargetImage(target), width, height};
}

void Renderer::Destroy(const ViewTexture& texture) {
  device_.Destroy(texture.target);
}

std::vector<std::uint8_t> Renderer::ReadRenderTexture(const ViewTexture& texture) {
  return device_.ReadPixels(texture.target);
}

void Renderer::DrawFrame(TargetId target, const RenderScene& scene, const DrawList& ui, int width,
                         int height) {
  // Comes before the scene because its backdrop decides whether the 3D views are hidden.
  const UiFrame& frame = ui_.Prepare(ui, width, height, &renderTextures_);
  const bool hidden = frame.backdrop.has_value();
  const bool drewScene = scene_.Draw(scene, target, width, height, hidden);
  // With no scene below, the UI pass clears to its backdrop or the background.
  PassAction action;
  // Clearing after the scene was drawn would wipe it out.
  action.clearColor = !drewScene;
  action.color = frame.backdrop.value_or(kBackground);
  device_.BeginPass({target, width, height, action, {}});
  ui_.Draw();
  device_.EndPass();
}

}  // namespace curbside::detail
