// The toast: log line, then a dark strip with the message near the bottom
// edge that fades out at the end of its time.
#include "engine/ui/toast.h"

#include <algorithm>

#include "engine/core/service.h"
#include "platform/engine/application.h"
#include "platform/toast.h"

namespace curbside {

void Toast::Show(const std::string& message) {
  Debug::Log("Toast: " + message);
  detail::ToastLayer::Get().Show(message);
}

}  // namespace curbside

namespace curbside::detail {
namespace {
constexpr float kFadeSeconds = 0.3f;
}  // namespace

ToastLayer& ToastLayer::Get() {
  return Service<ToastLayer>::Get();
}

void ToastLayer::Show(const std::string& message) {
  message_ = message;
  remaining_ = kSeconds;
}

void ToastLayer::Clear() {
  message_.clear();
  remaining_ = 0.0f;
}

void ToastLayer::Advance(float unscaledSeconds) {
  if (message_.empty()) return;
  remaining_ -= unscaledSeconds;
  if (remaining_ <= 0.0f) Clear();
}

void ToastLayer::Draw(DrawList& list) const {
  if (message_.empty()) return;
  const float alpha = std::clamp(remaining_ / kFadeSeconds, 0.0f, 1.0f);
  const float height = static_cast<float>(list.screenHeight);
  const float width = static_cast<float>(list.screenWidth);
  const float fontSize = height / 30.0f;
  // A rough text width; the strip only needs to frame the line.
  const float textWidth = fontSize * 0.55f * static_cast<float>(message_.size());
  const float stripWidth = std::min(width * 0.9f, textWidth + fontSize * 2.0f);
  const Rect strip{(width - stripWidth) / 2.0f, height * 0.78f, stripWidth, fontSize * 2.0f};

  DrawQuad background;
  background.rect = strip;
  background.color = {0.15f, 0.15f, 0.15f, 0.85f * alpha};
  list.AddQuad(background);
  DrawText text;
  text.rect = strip;
  text.text = message_;
  text.fontSize = fontSize;
  text.color = {1.0f, 1.0f, 1.0f, alpha};
  text.anchor = TextAnchor::MiddleCenter;
  list.AddText(text);
}

// A toast never takes a press: the screen under it stays usable.
bool ToastLayer::HandlePress(const glm::vec2&) {
  return false;
}

}  // namespace curbside::detail
