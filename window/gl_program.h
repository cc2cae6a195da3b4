// A compiled and linked GLSL program, and the GL error text when it is not.
#pragma once

#include <string>

#include <epoxy/gl.h>

namespace rc::gl {

/// The program from two shader sources; 0 with `error` set when one does not build.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace rc::gl
