// A linked GLSL program built from a vertex and a fragment shader body.
// Bodies are written in the GLES 3.0 subset; the version line is added here.
#pragma once

#include <string>

#include "engine/render/gl_functions.h"

namespace curbside::detail {

class ShaderProgram {
 public:
  // Throws DisplayError with the compiler's first message when a stage fails.
  ShaderProgram(const GlFunctions& gl, const std::string& name, const char* vertexBody,
                const char* fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { gl_.UseProgram(program_); }
  GLint Uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

 private:
  GLuint Compile(GLenum stage, const char* body);

  const GlFunctions& gl_;
  std::string name_;
  GLuint program_ = 0;
};

}  // namespace curbside::detail
