// The Display made with SDL2: a GL 3.3 core context on a desktop window, a
// hidden window, or the EGL "offscreen" driver when there is no desktop.
// Frames are drawn into a RenderTarget; a visible window gets a copy of it.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/display.h"
#include "engine/render/gl_functions.h"
#include "engine/render/render_target.h"
#include "engine/render/sdl_event_translator.h"
#include "engine/render/ui_renderer.h"

namespace curbside::detail {

class SdlDisplay final : public Display {
 public:
  enum class Surface { Window, Hidden };

  // Uses whichever video driver SDL picks under the current hints.
  SdlDisplay(Surface surface, int width, int height, const std::string& title);
  ~SdlDisplay() override = default;

  int width() const override;
  int height() const override;
  void PollEvents(InputEvents& events) override;
  void Present(const DrawList& list) override;
  void SaveScreenshot(const std::string& path) override;
  void SetScreenSaverBlocked(bool blocked) override;

 private:
  // Holds the video subsystem for as long as the display lives.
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
  void ClearFrame();
  void DrawableSize(int& width, int& height) const;

  // Declared in start-up order, so that GL objects go before their context
  // and the context before the window and the video subsystem.
  Surface surface_;
  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  GlFunctions gl_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<SdlEventTranslator> translator_;
};

}  // namespace curbside::detail
