// A linked GL program with cached uniform locations.
#pragma once

#include "engine/platform/GlApi.h"
#include <glm/mat4x4.hpp>

#include <optional>
#include <string>
#include <vector>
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
    // Keeps the texts (which must outlive the program) and builds on the first Use(): a program the
    // first screen does not draw with costs nothing at start-up, where software GL compiles slowly.
    void Defer(ShaderDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
               std::string_view name, const ShaderPreludes& preludes = {});
    // Makes the program current, building a deferred one first; false when it cannot be built
    // (tried once, the error logged once).
    bool Use();
    // Builds a deferred program now, so that its first Use() only binds it.
    void BuildNow();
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

    struct Deferred {
        ShaderDialect dialect;
        std::string_view vertexBody, fragmentBody, name;
        ShaderPreludes preludes;
    };
    GLuint program = 0;
    std::optional<Deferred> deferred;
    std::string error;
    // A program has a dozen uniforms at most: a short list compared with the name's text finds one
    // without building a string (a map keyed by std::string built one for every longer name).
    struct CachedLocation {
        std::string name;
        GLint location;
    };
    std::vector<CachedLocation> locations;
};

}  // namespace eng
