// One linked GLSL ES 3.00 program. Attribute locations are fixed in the sources with layout qualifiers.
#pragma once

#include <string>
#include <string_view>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; defines go right after the version line ("#define LIT 1\n"). False, with the
    // compiler's log naming the program, when either stage fails.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment,
               std::string_view defines = {});
    bool isValid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    // Uniforms the program does not use are ignored.
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, glm::vec2 value) const;
    void Set(const char* uniform, glm::vec3 value) const;
    void Set(const char* uniform, glm::vec4 value) const;
    void Set(const char* uniform, const glm::mat4& value) const;

private:
    GLuint program_ = 0;
};

}  // namespace engine
