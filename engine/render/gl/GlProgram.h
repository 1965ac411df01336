// A linked GL program with cached uniform locations.
#pragma once

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/ShaderSource.h"

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // On failure the compiler's log is reported and kept in Error().
    bool Build(ShaderDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
               std::string_view name, const ShaderPreludes& preludes = {});
    void Use() const { glUseProgram(program); }
    bool Valid() const { return program != 0; }
    const std::string& Error() const { return error; }

    void Set(const char* name, float v);
    void Set(const char* name, int v);
    void Set(const char* name, const glm::vec2& v);
    void Set(const char* name, const glm::vec3& v);
    void Set(const char* name, const glm::vec4& v);
    void Set(const char* name, const glm::mat4& v);

private:
    GLint Location(const char* name);

    GLuint program = 0;
    std::string error;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace eng
