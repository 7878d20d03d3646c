// The overlay layer behind Toast::Show. It runs on unscaled time, so a toast
// shown in a paused run still goes away.
#pragma once

#include <string>

#include "engine/ui/overlay.h"

namespace curbside::detail {

class ToastLayer final : public OverlayLayer {
 public:
  static constexpr float kSeconds = 2.0f;

  static ToastLayer& Get();
  ToastLayer() = default;

  void Show(const std::string& message);
  // The message on screen, or empty.
  const std::string& message() const { return message_; }
  void Clear();

  // Once per frame, with unscaled seconds.
  void Advance(float unscaledSeconds);
  void Draw(DrawList& list) const override;
  bool HandlePress(const glm::vec2& position) override;

 private:
  std::string message_;
  float remaining_ = 0.0f;
};

}  // namespace curbside::detail
