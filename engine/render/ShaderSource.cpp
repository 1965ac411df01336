// Dialect headers.
#include "engine/render/ShaderSource.h"

namespace eng {

std::string ShaderHeader(ShaderDialect dialect, ShaderStage stage) {
    if (dialect == ShaderDialect::GlslEs300) {
        // Fragment shaders in ES have no default float precision; highp everywhere keeps the two
        // dialects computing the same thing.
        std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
        if (stage == ShaderStage::Fragment) header += "precision mediump sampler2D;\n";
        return header + "#define ENG_GLES 1\n";
    }
    return "#version 330 core\n";
}

std::string BuildShader(ShaderDialect dialect, ShaderStage stage, std::string_view body, std::string_view prelude) {
    return ShaderHeader(dialect, stage) + std::string(prelude) + std::string(body);
}

}  // namespace eng
