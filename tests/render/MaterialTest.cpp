// Material files: every field's forms, and bad values falling back to defaults with a warning.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Material.h"
#include "NamedCase.h"

namespace eng {
namespace {

using testing_names::PrintTo;

// Feeds one JSON text per row to Material::FromJson and compares the result with a complete
// expected Material, so fields the text leaves out or gets wrong are checked as well. A LogCapture
// around the call shows whether the row's warning, or nothing at all, was logged.
struct MaterialCase {
    const char* name;
    const char* json;
    Material expected;
    const char* warning;  // nullptr: no warning
};

// Starts from a default Material and applies the edit, so a row states only what differs from the
// defaults. The lambdas capture nothing, which lets them convert to this plain function pointer.
Material With(void (*edit)(Material&)) {
    Material m;
    edit(m);
    return m;
}

class MaterialParsing : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialParsing, ReadsFieldsOrWarnsAndKeepsTheDefault) {
    // Must exist before FromJson runs, or its warnings would be missed.
    LogCapture log;
    const Material m = Material::FromJson(Json::parse(GetParam().json), "Material/Test");
    EXPECT_EQ(m, GetParam().expected);
    if (GetParam().warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_TRUE(log.Contains("Material/Test")) << "the warning names the file";
    } else {
        // Stricter than having no warning: a good file may log nothing at any level.
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

// A bad field costs only itself: in litAsText the wrong "lit" is warned about, yet the green
// colour beside it is still taken. A colour array may leave out alpha, which becomes 1, but two
// numbers are too few.
INSTANTIATE_TEST_SUITE_P(
    Fields, MaterialParsing,
    ::testing::Values(
        MaterialCase{"empty", "{}", Material{}, nullptr},
        MaterialCase{"hexColour", R"({"color": "#FF000080"})", With([](Material& m) { m.color = {1, 0, 0, 128 / 255.0f}; }),
                     nullptr},
        MaterialCase{"arrayColour", R"({"color": [0, 0.5, 1]})", With([](Material& m) { m.color = {0, 0.5f, 1, 1}; }),
                     nullptr},
        MaterialCase{"unlitTransparentEmissive", R"({"lit": false, "transparent": true, "emission": "#336699"})",
                     With([](Material& m) {
                         m.lit = false;
                         m.transparent = true;
                         // Each hex pair is divided by 255: 0x33 is 51, giving 0.2, 0x66 is 102,
                         // giving 0.4, and 0x99 is 153, giving 0.6.
                         m.emission = {0.2f, 0.4f, 0.6f};
                     }),
                     nullptr},
        MaterialCase{"textureAndSpecularClamped", R"({"texture": "crate_band", "specular": 3})", With([](Material& m) {
                         m.texture = "crate_band";
                         // The 3 in the text is clamped to 1 without a warning, unlike a value of
                         // the wrong type.
                         m.specular = 1.0f;
                     }),
                     nullptr},
        MaterialCase{"shortHex", R"({"color": "#F00"})", Material{}, "bad color"},
        MaterialCase{"colourOfTwo", R"({"color": [1, 0]})", Material{}, "bad color"},
        MaterialCase{"colourWithText", R"({"color": [1, "x", 0]})", Material{}, "bad color"},
        MaterialCase{"emissionNumber", R"({"emission": 5})", Material{}, "bad emission"},
        MaterialCase{"litAsText", R"({"lit": "yes", "color": "#00FF00"})",
                     With([](Material& m) { m.color = {0, 1, 0, 1}; }), "'lit' should be true or false"},
        MaterialCase{"textureNumber", R"({"texture": 4})", Material{}, "texture should be a name"},
        MaterialCase{"specularText", R"({"specular": "shiny"})", Material{}, "specular should be a number"},
        MaterialCase{"notAnObject", R"([1, 2])", Material{}, "expected an object"}),
    testing_names::CaseName{});

}  // namespace
}  // namespace eng
