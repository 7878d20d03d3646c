// The developers' frame-rate overlay: the game's FpsDisplay on an object
// kept across scene loads, hidden unless the run asks for it (--show-fps);
// F3 shows and hides it in any scene. The engine knows the display only by
// its registered name.
#pragma once

namespace curbside::detail {

// The key that shows and hides the overlay, as Input names it.
inline constexpr const char* kFrameRateKey = "f3";
// The component type the overlay carries.
inline constexpr const char* kFrameRateType = "FpsDisplay";

// Makes the kept object "FrameRate" and hooks its key into the input phase
// of the running engine. A build without the display has no overlay.
void AddFrameRateOverlay(bool shown);

}  // namespace curbside::detail
