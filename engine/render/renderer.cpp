// The frame's passes, in order, for Renderer.
#include "engine/render/renderer.h"

namespace curbside::detail {

namespace {

constexpr glm::vec4 kBackground{0.07f, 0.08f, 0.10f, 1.0f};

}  // namespace

Renderer::Renderer(GfxDevice& device, const TextAtlas& atlas)
    : device_(device), ui_(device, atlas) {}

Renderer::~Renderer() {
  if (offscreen_.valid()) device_.Destroy(offscreen_);
}

void Renderer::DrawToWindow(const DrawList& ui, int width, int height) {
  DrawFrame({}, ui, width, height);
}

void Renderer::DrawOffscreen(const DrawList& ui, int width, int height) {
  SizeOffscreen(width, height);
  DrawFrame(offscreen_, ui, width, height);
}

void Renderer::SizeOffscreen(int width, int height) {
  if (offscreen_.valid() && width == offscreenWidth_ && height == offscreenHeight_) return;
  if (offscreen_.valid()) device_.Destroy(offscreen_);
  offscreen_ = {};  // stays empty if the new size is refused
  offscreen_ = device_.MakeTarget(width, height);
  offscreenWidth_ = width;
  offscreenHeight_ = height;
}

std::vector<std::uint8_t> Renderer::ReadOffscreen() {
  if (!offscreen_.valid()) return {};
  return device_.ReadPixels(offscreen_);
}

void Renderer::DrawFrame(TargetId target, const DrawList& ui, int width, int height) {
  const UiFrame& frame = ui_.Prepare(ui, width, height);
  // The cameras' passes go here, each clearing colour and depth of the target
  // before drawing its scene; a UI backdrop over the whole screen hides them.
  // With no scene below, the UI pass clears to its backdrop or the background.
  PassAction action;
  action.color = frame.backdrop.value_or(kBackground);
  device_.BeginPass({target, width, height, action});
  ui_.Draw();
  device_.EndPass();
}

}  // namespace curbside::detail
