// Entry-point lookup for GlFunctions.
#include "engine/render/gfx/gl_functions.h"

#include <string>

#include "engine/render/gfx/display_error.h"

namespace curbside::detail {

namespace {

template <typename Function>
void LoadEntryPoint(GlLoader loader, Function& slot, const char* name) {
  slot = reinterpret_cast<Function>(loader(name));
  if (slot == nullptr) {
    throw DisplayError(std::string("OpenGL function ") + name + " is not available");
  }
}

}  // namespace

// A throw partway leaves the slots before the missing function filled and the later ones
// untouched.
void GlFunctions::Load(GlLoader loader) {
// For Clear this expands to LoadEntryPoint(loader, Clear, "glClear"), so a slot and its lookup
// string cannot drift apart.
#define CURBSIDE_GL_LOAD(type, name) LoadEntryPoint(loader, name, "gl" #name);
  CURBSIDE_GL_FUNCTIONS(CURBSIDE_GL_LOAD)
#undef CURBSIDE_GL_LOAD
}

}  // namespace curbside::detail
