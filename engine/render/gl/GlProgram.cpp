// Shader compilation and uniform setting.
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The log length counts the closing zero and is 0 without a log, so the buffer gets at least
    // one zeroed char and the text is always terminated.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the shader already deleted and its log in error; on success the
// caller owns the shader.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The GL context must still be current here.
GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

// The new program replaces the old one only after it links, so a failed rebuild leaves the
// previous one usable.
bool GlProgram::Build(ShaderDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view name, const ShaderPreludes& preludes) {
    error.clear();
    // Locations belong to one linked program; kept over a rebuild they could set the wrong
    // uniform.
    locations.clear();
    GLuint vs = Compile(GL_VERTEX_SHADER, BuildShader(dialect, ShaderStage::Vertex, vertexBody, preludes.vertex), error);
    // A failed vertex stage skips this compile, so error holds the log of the first stage that
    // failed.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, BuildShader(dialect, ShaderStage::Fragment, fragmentBody, preludes.fragment), error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        Log::ErrorF("render: {} shader does not compile: {}", name, error);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = text.data();
        glDeleteProgram(p);
        Log::ErrorF("render: {} program does not link: {}", name, error);
        return false;
    }
    if (program) glDeleteProgram(program);
    program = p;
    return true;
}

// Nothing is compiled here, and a second call before the build replaces the first.
void GlProgram::Defer(ShaderDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view name, const ShaderPreludes& preludes) {
    deferred = Deferred{dialect, vertexBody, fragmentBody, name, preludes};
}

void GlProgram::BuildNow() {
    if (!deferred) return;
    const Deferred d = *deferred;
    // Cleared ahead of Build, so a program that fails is not compiled again at every Use(); the
    // copy above outlives the reset.
    deferred.reset();
    Build(d.dialect, d.vertexBody, d.fragmentBody, d.name, d.preludes);
}

bool GlProgram::Use() {
    BuildNow();
    if (!program) return false;
    glUseProgram(program);
    return true;
}

// A name the program lacks gives -1, which is cached too; GL silently ignores a uniform set at -1.
GLint GlProgram::Location(const char* name) {
    for (const CachedLocation& c : locations) {
        if (c.name == name) return c.location;
    }
    const GLint location = glGetUniformLocation(program, name);
    locations.push_back({name, location});
    return location;
}

// glUniform writes to the current program, so Use() must have returned true for this object, with
// no other program made current since.
void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlProgram::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::mat4& v) {
    // GL_FALSE because glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace eng
