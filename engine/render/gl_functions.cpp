// Entry-point lookup for GlFunctions.
#include "engine/render/gl_functions.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/render/display.h"

namespace curbside::detail {

namespace {

// Fills the table through SDL_GL_GetProcAddress, which needs a current context. A missing function
// leaves its own slot null and ends the run with DisplayError, so the members listed after it are
// not looked up.
template <typename Function>
void LoadEntryPoint(Function& slot, const char* name) {
  slot = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  if (slot == nullptr) {
    throw DisplayError(std::string("OpenGL function ") + name + " is not available");
  }
}

}  // namespace

void GlFunctions::Load() {
#define CURBSIDE_GL_LOAD(type, name) LoadEntryPoint(name, "gl" #name);
  CURBSIDE_GL_FUNCTIONS(CURBSIDE_GL_LOAD)
#undef CURBSIDE_GL_LOAD
}

}  // namespace curbside::detail
