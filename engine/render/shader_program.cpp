// Compiling and linking of ShaderProgram, with readable failures.
#include "engine/render/shader_program.h"

#include <vector>

#include "engine/render/display.h"

namespace curbside::detail {

namespace {

// Only the first line: the rest of a driver's log repeats it for every use.
std::string FirstLine(std::string log) {
  // A log without a newline comes back whole, and an empty log stays empty.
  const auto end = log.find('\n');
  if (end != std::string::npos) log.resize(end);
  return log;
}

}  // namespace

// The destructor does not run for an object whose constructor throws, so every failure path here
// deletes the GL objects made so far before the exception leaves.
ShaderProgram::ShaderProgram(const GlFunctions& gl, const std::string& name, const char* vertexBody,
                             const char* fragmentBody)
    : gl_(gl), name_(name) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody);
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
  } catch (...) {
    gl_.DeleteShader(vertex);
    throw;
  }
  program_ = gl_.CreateProgram();
  gl_.AttachShader(program_, vertex);
  gl_.AttachShader(program_, fragment);
  gl_.LinkProgram(program_);
  // GL only marks an attached shader for deletion and frees it together with the program, so these
  // calls are right whether or not the link succeeded.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return;
  std::vector<GLchar> log(1024, '\0');
  gl_.GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  gl_.DeleteProgram(program_);
  throw DisplayError("shader " + name_ + " does not link: " + FirstLine(log.data()));
}

ShaderProgram::~ShaderProgram() {
  gl_.DeleteProgram(program_);
}

// Hands GL two strings that it joins into one source. The version line has to be first, because
// GLSL accepts nothing but blanks and comments before it.
GLuint ShaderProgram::Compile(GLenum stage, const char* body) {
  const GLuint shader = gl_.CreateShader(stage);
  const char* sources[] = {kShaderVersionLine, body};
  gl_.ShaderSource(shader, 2, sources, nullptr);
  gl_.CompileShader(shader);
  GLint compiled = GL_FALSE;
  gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  // GL cuts a longer message to this size, terminator included, so the buffer can be read as a C
  // string.
  std::vector<GLchar> log(1024, '\0');
  gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  gl_.DeleteShader(shader);
  const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
  throw DisplayError("shader " + name_ + " (" + stageName +
                     ") does not compile: " + FirstLine(log.data()));
}

}  // namespace curbside::detail
