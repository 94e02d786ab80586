/*
 * Compiles a vertex and a fragment stage from text, links them, and sets uniforms by name. Build
 * swaps the new program in only once it has linked, so a failed rebuild leaves the earlier one
 * working. The Set overloads write to whichever program is in use, so Use has to come before them.
 */
#include "platform/backend/gl/shader_program.hpp"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// GLSL wants the version directive before everything else, which is why Compile puts it ahead of
// the defines.
constexpr std::string_view kVersion = "#version 300 es\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero. With no log it is 0, and the single zero byte
    // still makes a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view defines, std::string_view body) {
    // Joined into one std::string because a string_view need not end in a zero, while
    // glShaderSource without lengths reads up to one.
    const std::string source = std::string(kVersion) + std::string(defines) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader ", name, " (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   ") does not compile: ", InfoLog(shader, false));
        glDeleteShader(shader);
        // OpenGL never names a shader 0, so 0 can stand for failure.
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                          std::string_view defines) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, defines, vertex);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, defines, fragment);
    // Both stages are compiled before this test, so one Build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with its program, so deleting at once
    // covers success and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader ", name, " does not link: ", InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // The new program starts with its uniforms at zero and is not in use yet: call Use and set
    // them again after a rebuild.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

// A name the program lacks gives location -1, which glUniform calls skip silently; a misspelt name
// is therefore not reported.
void ShaderProgram::Set(const char* uniform, float value) const {
    glUniform1f(glGetUniformLocation(program_, uniform), value);
}
void ShaderProgram::Set(const char* uniform, glm::vec2 value) const {
    glUniform2fv(glGetUniformLocation(program_, uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, glm::vec3 value) const {
    glUniform3fv(glGetUniformLocation(program_, uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, glm::vec4 value) const {
    glUniform4fv(glGetUniformLocation(program_, uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* uniform, const glm::mat4& value) const {
    // glm stores matrices by column as OpenGL expects, hence no transposing.
    glUniformMatrix4fv(glGetUniformLocation(program_, uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
