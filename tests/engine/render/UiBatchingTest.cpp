// How the interface's quads are grouped into draws: each draw runs a shader build with what its
// quads need, so a large quad must not share a draw with text (a software rasterizer would run the
// text's distance field for every pixel of it), while small neighbours still share one; and a large
// rounded panel's middle, where its outline and corners cannot reach, is a plain quad.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/ui_draw/UiDrawList.h"

namespace eng {
namespace {

class UiBatching : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        fonts = std::make_unique<FontLibrary>();
        fonts->SetRasterize(false);
        ASSERT_GE(fonts->LoadDefaultFaces(), 1) << "the UI font must be installed (see scripts/bootstrap)";
    }
    static void TearDownTestSuite() { fonts.reset(); }

    UiDrawList list;
    TextStyle text;
    RoundedRectStyle box;
    static std::unique_ptr<FontLibrary> fonts;

    void SetUp() override {
        list.SetFonts(fonts.get());
        text.size = 40.0f;
    }

    // The batches' features in order; their index runs must tile the list's indices.
    std::vector<int> Features() const {
        std::vector<int> features;
        std::uint32_t next = 0;
        for (const UiBatch& b : list.Batches()) {
            EXPECT_EQ(b.firstIndex, next) << "draws keep the quads' order";
            next += b.indexCount;
            features.push_back(b.features);
        }
        EXPECT_EQ(next, list.Indices().size());
        return features;
    }
};
std::unique_ptr<FontLibrary> UiBatching::fonts;

TEST_F(UiBatching, LargeQuadsDrawApartFromTextSmallOnesWithIt) {
    const struct {
        const char* what;
        void (*build)(UiBatching&);
        std::vector<int> features;
    } cases[] = {
        {"a screen-wide dimming, then a line of text",
         [](UiBatching& t) {
             t.list.SolidRect({0, 0, 1080, 1920}, {0, 0, 0, 0.6f});
             t.list.Text({100, 100, 600, 60}, "Reward in 1", t.text);
         },
         {0, UI_GLYPH}},
        {"small buttons: their rounded bodies and labels share one draw",
         [](UiBatching& t) {
             t.list.RoundedRect({100, 800, 200, 75}, t.box);
             t.list.Text({100, 800, 200, 75}, "PLAY", t.text);
             t.list.RoundedRect({320, 800, 200, 75}, t.box);
         },
         {UI_SHAPE | UI_GLYPH}},
        {"the same buttons twice the size (a window twice as wide): apart from their labels",
         [](UiBatching& t) {
             t.list.RoundedRect({200, 1600, 400, 150}, t.box);
             t.list.Text({200, 1600, 400, 150}, "PLAY", t.text);
             t.list.RoundedRect({640, 1600, 400, 150}, t.box);
         },
         {UI_SHAPE, UI_GLYPH, UI_SHAPE}},
        {"a large card: its rounded edges, its middle as a plain quad, then its title",
         [](UiBatching& t) {
             t.list.RoundedRect({100, 300, 880, 1200}, t.box);
             ASSERT_EQ(t.list.Vertices().size(), 20u) << "four edge strips and the middle";
             t.list.Text({100, 320, 880, 100}, "CASTLE CITY", t.text);
         },
         {UI_SHAPE, 0, UI_GLYPH}},
        {"two lines of text: one draw",
         [](UiBatching& t) {
             t.list.Text({100, 100, 600, 60}, "Level 20", t.text);
             t.list.Text({100, 200, 600, 60}, "229", t.text);
         },
         {UI_GLYPH}},
        {"a small icon between two words joins them",
         [](UiBatching& t) {
             t.list.Text({100, 100, 200, 60}, "Gems", t.text);
             t.list.SolidRect({310, 110, 24, 24}, {0.2f, 0.6f, 1.0f, 1.0f});
             t.list.Text({340, 100, 200, 60}, "297", t.text);
         },
         {UI_GLYPH}},
    };
    for (const auto& c : cases) {
        list.Clear();
        c.build(*this);
        EXPECT_EQ(Features(), c.features) << c.what;
    }
}

}  // namespace
}  // namespace eng
