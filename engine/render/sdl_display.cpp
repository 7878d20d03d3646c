// SDL window, GL context and frame presentation of SdlDisplay.
#include "engine/render/sdl_display.h"

#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/render/text_atlas.h"

namespace curbside::detail {

namespace {

constexpr float kBackground[] = {0.07f, 0.08f, 0.10f, 1.0f};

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
void RequireVisibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "";
  if (name != "offscreen" && name != "dummy") return;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (requested != nullptr && name == requested && name != "dummy") return;
  throw DisplayError("cannot open a window: no display (SDL fell back to its \"" +
                     std::string(name) + "\" video driver)");
}

std::vector<std::uint8_t> DropAlpha(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  return rgb;
}

}  // namespace

SdlDisplay::VideoSubsystem::VideoSubsystem() {
  // The desktop's own sleep policy applies until the game blocks it.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(SdlFailure("cannot start SDL video"));
  }
}

SdlDisplay::VideoSubsystem::~VideoSubsystem() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlDisplay::SdlDisplay(Surface surface, int width, int height, const std::string& title)
    : surface_(surface) {
  if (surface_ == Surface::Window) {
    RetryDesktopDriver();
    RequireVisibleDriver();
  }
  OpenSdlWindow(width, height, title);
  OpenContext();
  gl_.Load();
  target_ = std::make_unique<RenderTarget>(gl_);
  ui_ = std::make_unique<UiRenderer>(gl_, TextAtlas::Default());
  translator_ = std::make_unique<SdlEventTranslator>(window_.get());
  ClearFrame();
  if (const GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
    throw DisplayError("OpenGL error " + std::to_string(error) + " while setting up the renderer");
  }
}

void SdlDisplay::OpenSdlWindow(int width, int height, const std::string& title) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth lives in the render target; the window only receives copies.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= surface_ == Surface::Window ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, flags));
  if (!window_) throw DisplayError(SdlFailure("cannot open a window"));
}

void SdlDisplay::OpenContext() {
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) throw DisplayError(SdlFailure("cannot create an OpenGL 3.3 core context"));
  if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0) {
    throw DisplayError(SdlFailure("cannot use the OpenGL context"));
  }
  // Vsync is a wish: some drivers refuse it, and a hidden surface never swaps.
  if (surface_ == Surface::Window) SDL_GL_SetSwapInterval(1);
}

void SdlDisplay::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_.get(), &width, &height);
}

int SdlDisplay::width() const {
  int width = 0;
  int height = 0;
  DrawableSize(width, height);
  return width;
}

int SdlDisplay::height() const {
  int width = 0;
  int height = 0;
  DrawableSize(width, height);
  return height;
}

void SdlDisplay::PollEvents(InputEvents& events) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) translator_->Translate(event, events);
}

void SdlDisplay::ClearFrame() {
  int width = 0;
  int height = 0;
  DrawableSize(width, height);
  target_->Resize(width, height);
  target_->Bind();
  gl_.ClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SdlDisplay::Present(const DrawList& list) {
  int width = 0;
  int height = 0;
  DrawableSize(width, height);
  if (width <= 0 || height <= 0) return;  // minimised: keep the last frame
  ClearFrame();
  ui_->Draw(list, width, height);
  if (surface_ != Surface::Window) return;
  target_->BlitToDefault(width, height);
  SDL_GL_SwapWindow(window_.get());
}

void SdlDisplay::SaveScreenshot(const std::string& path) {
  const std::vector<std::uint8_t> rgb = DropAlpha(target_->ReadPixels());
  const int width = target_->width();
  const int height = target_->height();
  if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
    throw DisplayError("cannot write screenshot " + path);
  }
}

void SdlDisplay::SetScreenSaverBlocked(bool blocked) {
  if (blocked) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace curbside::detail
