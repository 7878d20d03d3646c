// SDL window, GL context, events and frame pacing of SdlWindowBackend.
#include "engine/render/window/sdl_window_backend.h"

#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/gfx/display_error.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

std::string SdlFailure(const std::string& what) {
  return what + ": " + SDL_GetError();
}

bool OnFallbackDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy";
}

// An X server that is busy with other clients now and then refuses a
// connection for a moment, and SDL then quietly takes a driver that draws
// nowhere; a desktop that is there gets a few more tries.
void RetryDesktopDriver() {
  const char* x11 = std::getenv("DISPLAY");
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (x11 == nullptr || *x11 == '\0' || requested != nullptr) return;
  constexpr int kAttempts = 5;
  constexpr Uint32 kPauseMs = 100;
  for (int attempt = 0; attempt < kAttempts && OnFallbackDriver(); ++attempt) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(kPauseMs);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  }
}

// Without a desktop SDL quietly falls back to drivers that draw nowhere. A
// window must then fail, unless someone asked for that driver on purpose.
// Messages say what failed; the caller says that it was a window.
void RequireVisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "";
  if (name != "offscreen" && name != "dummy") return;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (requested != nullptr && name == requested && name != "dummy") return;
  throw DisplayError("no display (SDL fell back to its \"" + std::string(name) +
                     "\" video driver)");
}

void* LookUpGlFunction(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

// The part of each display a window may use (without panels and docks).
std::vector<ScreenRect> Displays() {
  std::vector<ScreenRect> displays;
  for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(index, &bounds) == 0) {
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
  }
  return displays;
}

}  // namespace

SdlWindowBackend::VideoSubsystem::VideoSubsystem() {
  // The desktop's own sleep policy applies until the game blocks it.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(SdlFailure("cannot start SDL video"));
  }
}

SdlWindowBackend::VideoSubsystem::~VideoSubsystem() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlWindowBackend::SdlWindowBackend(Surface surface, int width, int height, const std::string& title)
    : surface_(surface) {
  if (surface_ == Surface::Window) {
    RetryDesktopDriver();
    RequireVisibleDriver();
  }
  OpenSdlWindow(width, height, title);
  OpenContext();
  translator_ = std::make_unique<SdlEventTranslator>(window_.get());
}

void SdlWindowBackend::OpenSdlWindow(int width, int height, const std::string& title) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Without multisampling a scene draws straight into the window, which
  // therefore needs a depth buffer as deep as an offscreen target's.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= surface_ == Surface::Window ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, flags));
  if (!window_) throw DisplayError(SdlFailure("SDL could not create the window"));
}

void SdlWindowBackend::OpenContext() {
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) throw DisplayError(SdlFailure("cannot create an OpenGL 3.3 core context"));
  if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0) {
    throw DisplayError(SdlFailure("cannot use the OpenGL context"));
  }
  // Vsync is a wish: some drivers refuse it, and a hidden surface never swaps.
  if (surface_ == Surface::Window) {
    vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
  }
}

int SdlWindowBackend::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  const int index = SDL_GetWindowDisplayIndex(window_.get());
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0) return mode.refresh_rate;
  return 0;
}

glm::ivec2 SdlWindowBackend::DrawableSize() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(window_.get(), &size.x, &size.y);
  return size;
}

int SdlWindowBackend::width() const {
  return DrawableSize().x;
}

int SdlWindowBackend::height() const {
  return DrawableSize().y;
}

GlLoader SdlWindowBackend::glLoader() const {
  return LookUpGlFunction;
}

void SdlWindowBackend::PollEvents(InputEvents& events) {
  devices_.Announce(events);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (devices_.Translate(event, events)) continue;
    if (event.type == SDL_KEYDOWN && IsFullscreenToggle(event.key)) {
      ToggleFullscreen();
      continue;
    }
    translator_->Translate(event, events);
  }
}

bool SdlWindowBackend::Fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

ScreenRect SdlWindowBackend::WindowRect() const {
  ScreenRect rect;
  SDL_GetWindowPosition(window_.get(), &rect.x, &rect.y);
  SDL_GetWindowSize(window_.get(), &rect.width, &rect.height);
  return rect;
}

void SdlWindowBackend::ToggleFullscreen() {
  if (surface_ != Surface::Window) return;
  const bool fullscreen = Fullscreen();
  if (!fullscreen) windowed_ = WindowRect();
  if (SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Debug::Log(SdlFailure("Window: cannot switch full screen"));
  }
}

void SdlWindowBackend::Present() {
  if (surface_ != Surface::Window) return;
  SDL_GL_SwapWindow(window_.get());
  if (pacer_) std::this_thread::sleep_for(pacer_->Delay(FramePacer::Clock::now()));
}

void SdlWindowBackend::SetFrameCap(bool wanted) {
  const std::optional<double> rate = FrameCapRate(wanted && surface_ == Surface::Window, vsync_,
                                                  RefreshRate(), std::getenv("CURBSIDE_FRAME_CAP"));
  pacer_.reset();
  if (rate) pacer_.emplace(*rate);
}

void SdlWindowBackend::SetScreenSaverBlocked(bool blocked) {
  if (blocked) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

std::optional<WindowPlacement> SdlWindowBackend::placement() const {
  if (surface_ != Surface::Window) return std::nullopt;
  const bool fullscreen = Fullscreen();
  return WindowPlacement{fullscreen ? windowed_ : WindowRect(), fullscreen};
}

void SdlWindowBackend::Place(const WindowPlacement& placement) {
  if (surface_ != Surface::Window) return;
  const WindowPlacement fitted = FitOnDisplays(placement, Displays());
  const ScreenRect& rect = fitted.windowed;
  SDL_SetWindowSize(window_.get(), rect.width, rect.height);
  SDL_SetWindowPosition(window_.get(), rect.x, rect.y);
  // Set before the desktop reports the new size: that comes as an event later.
  windowed_ = rect;
  if (fitted.fullscreen &&
      SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Debug::Log(SdlFailure("Window: cannot switch full screen"));
  }
}

void SdlWindowBackend::SetIcon(int width, int height, const std::uint8_t* rgba) {
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Debug::LogError(SdlFailure("Cannot make the window's icon"));
    return;
  }
  SDL_SetWindowIcon(window_.get(), surface);
  SDL_FreeSurface(surface);
}

}  // namespace curbside::detail
