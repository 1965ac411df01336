// Shaders are written once in the common subset of GLSL 3.30 core and GLSL ES 3.00; only the
// header differs. Bodies must use float literals (ES has no implicit int-to-float conversion),
// `texture`, explicit attribute locations, and set sampler units from code.
#pragma once

#include <string>
#include <string_view>

namespace eng {

enum class ShaderDialect { Glsl330Core, GlslEs300 };
enum class ShaderStage { Vertex, Fragment };

// Declarations several programs share, put between the header and each stage's own body.
struct ShaderPreludes {
    std::string_view vertex;
    std::string_view fragment;
};

std::string ShaderHeader(ShaderDialect dialect, ShaderStage stage);
std::string BuildShader(ShaderDialect dialect, ShaderStage stage, std::string_view body,
                        std::string_view prelude = {});

}  // namespace eng
