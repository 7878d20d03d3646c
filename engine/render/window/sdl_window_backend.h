// The WindowBackend made with SDL2: a GL 3.3 core context on a desktop
// window, a hidden window, or the EGL "offscreen" driver when there is no
// desktop. Asks for vsync and, where the driver refuses it, caps the frame
// rate itself at the display's refresh rate.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/input/sdl_event_translator.h"
#include "engine/input/sdl_input_devices.h"
#include "engine/render/window/frame_pacer.h"
#include "engine/render/window/window_backend.h"

namespace curbside::detail {

class SdlWindowBackend final : public WindowBackend {
 public:
  enum class Surface { Window, Hidden };

  // Uses whichever video driver SDL picks under the current hints. Throws
  // DisplayError with a one-line reason when no GL 3.3 context can be had.
  SdlWindowBackend(Surface surface, int width, int height, const std::string& title);

  int width() const override;
  int height() const override;
  bool visible() const override { return surface_ == Surface::Window; }
  GlLoader glLoader() const override;
  void PollEvents(InputEvents& events) override;
  void Present() override;
  void SetFrameCap(bool wanted) override;
  void SetScreenSaverBlocked(bool blocked) override;
  void SetIcon(int width, int height, const std::uint8_t* rgba) override;
  std::optional<WindowPlacement> placement() const override;
  void Place(const WindowPlacement& placement) override;

 private:
  // Holds the video subsystem for as long as the backend lives.
  struct VideoSubsystem {
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  };
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct ContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
  };

  void OpenSdlWindow(int width, int height, const std::string& title);
  void OpenContext();
  int RefreshRate() const;
  void ToggleFullscreen();
  bool Fullscreen() const;
  ScreenRect WindowRect() const;
  glm::ivec2 DrawableSize() const;

  // Declared in start-up order, so that the context goes before the window
  // and the window before the video subsystem.
  Surface surface_;
  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  std::unique_ptr<SdlEventTranslator> translator_;
  SdlInputDevices devices_;
  bool vsync_ = false;
  // The place and size the window had when last not full screen.
  ScreenRect windowed_;
  std::optional<FramePacer> pacer_;
};

}  // namespace curbside::detail
