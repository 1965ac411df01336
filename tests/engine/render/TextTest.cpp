// Text without GL: UTF-8 decoding, the colour tag, measuring, wrapping, alignment and fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/HexColor.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/Typeface.h"
#include "engine/render/text/Utf8.h"
#include "NamedCase.h"

namespace eng {
namespace {

using testing_names::PrintTo;

// The expected text is compared whole, so a case fixes how many replacement characters a broken
// sequence yields as well as where they fall.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, DecodesOrReplacesWithoutLosingTheRest) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// Each malformed sequence here collapses to one U+FFFD, whatever its length: the truncated case
// has two bytes, the surrogate three. Decoding then resumes at the next usable byte, so "a", a
// lone lead byte and "b" give three code points. That literal is split in two because a hex escape
// takes every hex digit after it and would swallow the b.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decoding,
    ::testing::Values(Utf8Case{"ascii", "Ab", U"Ab"}, Utf8Case{"twoByte", "\xC3\xA9", U"\u00E9"},
                      Utf8Case{"cjk", "\xE4\xB8\xAD", U"\u4E2D"}, Utf8Case{"emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      Utf8Case{"badLead", "\xFFx", U"\uFFFDx"}, Utf8Case{"truncated", "\xE4\xB8", U"\uFFFD"},
                      Utf8Case{"brokenThenAscii", "a\xE4" "b", U"a\uFFFDb"},
                      Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD"}, Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD"}),
    testing_names::CaseName{});

// The colour is compared only when valid is true, so rejected forms leave it empty.
struct HexCase {
    const char* text;
    bool valid;
    glm::vec4 color;
};

TEST(HexColors, ParsesSixAndEightDigitFormsOnly) {
    // The leading # is optional and hex digits may be in either case. Six digits give alpha 1;
    // eight take alpha from the last pair, so 80 is 128 and becomes 128/255, about 0.5. Three,
    // five and seven digits are rejected, as is a non-hex digit in a string of the right length.
    const HexCase cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},      {"00ff00", true, {0, 1, 0, 1}}, {"#0000FF80", true, {0, 0, 1, 128 / 255.0f}},
        {"#FFF", false, {}},                  {"#GG0000", false, {}},         {"", false, {}},
        {"#12345", false, {}},                {"#FF00001", false, {}},
    };
    for (const HexCase& c : cases) {
        const auto parsed = ParseHexColor(c.text);
        // This must be fatal: the next step dereferences the optional, which would be undefined if
        // a form expected to parse came back empty.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(*parsed, c.color) << c.text;
        }
    }
}

// A run without a colour holds nullopt, which is distinct from a run tagged with the same colour
// as the style.
struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 GREEN{0, 1, 0, 1};
const glm::vec4 BLUE{0, 0, 1, 1};

class RichTextParsing : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParsing, SplitsIntoColouredRuns) { EXPECT_EQ(ParseRichText(GetParam().text), GetParam().runs); }

// The nested case needs the parser to remember outer colours: after the inner close the second r
// is RED again, not uncoloured. A tag that is not accepted stays in the text and does not split
// the run, and a close with no accepted opening is literal too, so "<color=red>x</color>" comes
// back as one piece.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParsing,
    ::testing::Values(
        RichCase{"plain", "plain", {{"plain", std::nullopt}}},
        RichCase{"whole", "<color=#FF0000>red</color>", {{"red", RED}}},
        RichCase{"middle", "a<color=#00FF00>b</color>c", {{"a", std::nullopt}, {"b", GREEN}, {"c", std::nullopt}}},
        RichCase{"nested", "<color=#FF0000>r<color=#0000FF>b</color>r</color>", {{"r", RED}, {"b", BLUE}, {"r", RED}}},
        RichCase{"alpha", "<color=#FF000080>x</color>", {{"x", glm::vec4(1, 0, 0, 128 / 255.0f)}}},
        RichCase{"upperCase", "<COLOR=#ff0000>x</COLOR>", {{"x", RED}}},
        RichCase{"quoted", "<color=\"#FF0000\">x</color>", {{"x", RED}}},
        RichCase{"unclosedRunsToTheEnd", "<color=#FF0000>x", {{"x", RED}}},
        RichCase{"namedColourIsLiteral", "<color=red>x</color>", {{"<color=red>x</color>", std::nullopt}}},
        RichCase{"badHexIsLiteral", "<color=#GG0000>x", {{"<color=#GG0000>x", std::nullopt}}},
        RichCase{"strayCloseIsLiteral", "</color>x", {{"</color>x", std::nullopt}}},
        RichCase{"otherTagsAreLiteral", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        RichCase{"lessThanInText", "1 < 2", {{"1 < 2", std::nullopt}}}),
    testing_names::CaseName{});

// The faces are loaded once per suite and shared by its tests, so a test must not change settings
// on the shared library that others rely on. Tests that need rasterised glyphs or a different set
// of faces make their own FontLibrary.
class FontFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts = std::make_unique<FontLibrary>();
        // Measuring and placing need no glyph images, so rasterising is turned off before any
        // layout runs.
        fonts->SetRasterize(false);
        ASSERT_GE(fonts->LoadDefaultFaces(), 1) << "the UI font must be installed (see scripts/bootstrap)";
    }
    static void TearDownTestSuite() { fonts.reset(); }

    // The default of 32 matters to callers: the line-height check passes 32 to LineHeight on its
    // own and has to match it.
    static TextStyle Style(float size = 32.0f) {
        TextStyle s;
        s.size = size;
        return s;
    }

    static std::unique_ptr<FontLibrary> fonts;
};

// GoogleTest runs the set-up and tear-down for every suite built on this fixture, so TextAlignment
// loads and releases this same pointer for itself. Suites run one after another, so the two never
// hold it at once.
std::unique_ptr<FontLibrary> FontFixture::fonts;

TEST_F(FontFixture, MeasureScalesWithSizeAndIgnoresTags) {
    const float w20 = fonts->Measure("Hello", Style(20)).width;
    const float w40 = fonts->Measure("Hello", Style(40)).width;
    EXPECT_GT(w20, 0.0f);
    // Width must scale linearly with size; rounding advances to whole pixels would show up here.
    EXPECT_NEAR(w40, 2.0f * w20, 1e-3f);
    EXPECT_FLOAT_EQ(fonts->Measure("<color=#FF0000>Gold</color> 100", Style()).width,
                    fonts->Measure("Gold 100", Style()).width);
    // With richText off the tag's own characters are measured as text, which makes the line wider
    // than the bare word.
    TextStyle literal = Style();
    literal.richText = false;
    EXPECT_GT(fonts->Measure("<color=#FF0000>Gold</color>", literal).width, fonts->Measure("Gold", Style()).width);
}

TEST_F(FontFixture, MeasureCountsLinesAndUsesTheWidestOne) {
    const struct {
        const char* text;
        // An empty string has no lines at all, but once there is text each newline opens another
        // line even if nothing follows, so "ends\n" counts two. Height follows the count, empty
        // lines included.
        int lines;
    } cases[] = {{"", 0}, {"one", 1}, {"one\ntwo", 2}, {"a\n\nb", 3}, {"ends\n", 2}};
    for (const auto& c : cases) {
        const TextMetrics m = fonts->Measure(c.text, Style());
        EXPECT_EQ(m.lines, c.lines) << c.text;
        EXPECT_FLOAT_EQ(m.height, static_cast<float>(c.lines) * fonts->LineHeight(32.0f)) << c.text;
    }
    EXPECT_FLOAT_EQ(fonts->Measure("short\nmuch longer line", Style()).width,
                    fonts->Measure("much longer line", Style()).width);
}

TEST_F(FontFixture, KerningTightensPairsTheFontKerns) {
    // Measured apart, the letters have no neighbour to kern against, so their sum is the unkerned
    // width the pair must stay under.
    EXPECT_LT(fonts->Measure("AV", Style()).width,
              fonts->Measure("A", Style()).width + fonts->Measure("V", Style()).width);
}

TEST_F(FontFixture, WrappingBreaksAtSpacesAndKeepsEveryLineInside) {
    TextStyle s = Style(28);
    s.wrap = true;
    const std::string text = "Tap a free crate to send its arrows to the archers on the wall";
    const float maxWidth = 260.0f;
    const TextMetrics m = fonts->Measure(text, s, maxWidth);
    EXPECT_GE(m.lines, 3);
    // The reported width is that of the widest line, so this one check covers every line.
    EXPECT_LE(m.width, maxWidth);
    // Without wrap the same text stays on one line.
    EXPECT_EQ(fonts->Measure(text, Style(28), maxWidth).lines, 1);
}

TEST_F(FontFixture, WrappingCutsWordsWiderThanTheBoxAndCjkAnywhere) {
    TextStyle s = Style(32);
    s.wrap = true;
    const float word = fonts->Measure("Unbreakable", Style(32)).width;
    // The box is 60% of the word's width and there is no space to break at, so the word itself
    // must be cut.
    EXPECT_GE(fonts->Measure("Unbreakable", s, word * 0.6f).lines, 2);
    const float twoIdeographs = fonts->Measure("\xE5\x9F\x8E\xE5\xA0\xA1", Style(32)).width;  // two CJK chars
    // Four ideographs without spaces go into a box that holds two, giving exactly two lines. The
    // extra pixel keeps rounding from pushing the second one down.
    EXPECT_EQ(fonts->Measure("\xE5\x9F\x8E\xE5\xA0\xA1\xE5\xAE\x88\xE5\x8D\xAB", s, twoIdeographs + 1.0f).lines, 2);
}

TEST_F(FontFixture, MissingCharactersFallBackToCjkFaceThenToABox) {
    // The bytes EE 80 80 used below are the UTF-8 form of U+E000, the character shown here to have
    // no glyph. At size 40 its box advances 0.7 * 40 = 28.
    EXPECT_TRUE(fonts->HasGlyph(U'A'));
    EXPECT_TRUE(fonts->HasGlyph(U'\u4E2D')) << "CJK comes from the fallback face";
    EXPECT_FALSE(fonts->HasGlyph(U'\uE000')) << "private use area is in no face";
    // The box has a fixed advance of 0.7 em.
    EXPECT_NEAR(fonts->Measure("\xEE\x80\x80", Style(40)).width, 28.0f, 1e-3f);
    std::vector<PlacedGlyph> glyphs;
    fonts->Layout("\xEE\x80\x80", {0, 0, 100, 100}, Style(40), glyphs);
    EXPECT_EQ(glyphs.size(), 1u) << "a missing character still draws something";
}

struct AlignCase {
    const char* name;
    HAlign h;
    VAlign v;
};

// Takes the shared fonts from FontFixture and the parameter from WithParamInterface, since
// FontFixture is already a Test and a second Test base would clash.
class TextAlignment : public FontFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineBoxInsideTheRect) {
    const Rect rect{100, 50, 400, 120};
    TextStyle s = Style(36);
    s.hAlign = GetParam().h;
    s.vAlign = GetParam().v;
    std::vector<PlacedGlyph> glyphs;
    const TextMetrics m = fonts->Layout("Archer", rect, s, glyphs);
    ASSERT_EQ(glyphs.size(), 6u);
    // Glyph quads include the distance-field padding, so compare the line's advance box instead:
    // its left edge sits one padding before the first quad's edge.
    const float pad = GlyphCache::SDF_PADDING / GlyphCache::SDF_EM * s.size;
    float left = glyphs.front().min.x + pad;
    // With this rect, left alignment expects 100, right 500 minus the line's width, and centre 100
    // plus half the spare width. The tolerance of 0.12 em, 4.32 pixels at size 36, leaves room for
    // the gap between the line's start and the first letter's outline.
    const float expectedLeft = s.hAlign == HAlign::Left     ? rect.x
                               : s.hAlign == HAlign::Right ? rect.x + rect.width - m.width
                                                      : rect.x + (rect.width - m.width) * 0.5f;
    EXPECT_NEAR(left, expectedLeft, s.size * 0.12f);
    const float top = s.vAlign == VAlign::Top      ? rect.y
                      : s.vAlign == VAlign::Bottom ? rect.y + rect.height - m.height
                                              : rect.y + (rect.height - m.height) * 0.5f;
    // The ink of each glyph must lie within the line's height, with one pixel of slack.
    for (const PlacedGlyph& g : glyphs) {
        EXPECT_GE(g.min.y + pad, top - 1.0f);
        EXPECT_LE(g.max.y - pad, top + m.height + 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, TextAlignment,
                         ::testing::Values(AlignCase{"leftTop", HAlign::Left, VAlign::Top},
                                           AlignCase{"centerMiddle", HAlign::Center, VAlign::Middle},
                                           AlignCase{"rightBottom", HAlign::Right, VAlign::Bottom}),
                         testing_names::CaseName{});

TEST_F(FontFixture, LayoutColoursTaggedGlyphsAndKeepsTheStyleAlpha) {
    TextStyle s = Style();
    s.color = {1, 1, 1, 0.5f};
    std::vector<PlacedGlyph> glyphs;
    // The tag supplies red for R while the style's alpha of 0.5 still applies; G, outside the tag,
    // takes the style's colour unchanged.
    fonts->Layout("<color=#FF0000>R</color>G", {0, 0, 200, 50}, s, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(glyphs[1].color, s.color);
}

// Headless layout must place glyphs exactly where the rasterising renderer does.
TEST_F(FontFixture, LayoutWithoutRasterisingMatchesRasterisedLayout) {
    // A separate library with rasterising left at its default, so the shared one stays headless.
    FontLibrary drawing;
    ASSERT_GE(drawing.LoadDefaultFaces(), 1);
    // Mixes three glyph sources: the main face, the CJK fallback and the box for a missing
    // character.
    const char* text = "Wave 12 \xE5\x9F\x8E \xEE\x80\x80!";
    std::vector<PlacedGlyph> headless, drawn;
    fonts->Layout(text, {10, 10, 300, 60}, Style(30), headless);
    drawing.Layout(text, {10, 10, 300, 60}, Style(30), drawn);
    ASSERT_EQ(headless.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(headless[i].min.x, drawn[i].min.x, 0.01f) << i;
        EXPECT_NEAR(headless[i].min.y, drawn[i].min.y, 0.01f) << i;
        EXPECT_NEAR(headless[i].max.x, drawn[i].max.x, 0.01f) << i;
        EXPECT_NEAR(headless[i].max.y, drawn[i].max.y, 0.01f) << i;
        EXPECT_GT(drawn[i].uv.z, drawn[i].uv.x) << "rasterised glyphs have atlas space";
    }
}

// Faces are mapped from their files rather than read; a file that is missing, empty or no font
// must give no face, and a mapped face must read exactly as the same bytes held in memory.
TEST(TypefaceFiles, MappedFacesMatchTheirBytesAndBadFilesGiveNone) {
    // The directory name is fixed. Creating it succeeds if it already exists, and each write
    // truncates, so leftovers from an earlier run do no harm.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qk-typeface-test";
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is handed to FromFile.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    EXPECT_EQ(Typeface::FromFile((dir / "missing.ttf").string()), nullptr);
    EXPECT_EQ(Typeface::FromFile(write("empty.ttf", "")), nullptr);
    EXPECT_EQ(Typeface::FromFile(write("text.ttf", "not a font at all, only some words")), nullptr);

    const std::string path = FontLibrary::DefaultFacePaths().front();
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "the UI font must be installed (see scripts/bootstrap)";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto mapped = Typeface::FromFile(path);
    const auto held = Typeface::FromBytes(bytes);
    ASSERT_NE(mapped, nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(mapped->Ascent(), held->Ascent());
    const int glyph = mapped->GlyphIndex(U'Q');
    // Index 0 is the missing-glyph entry in TrueType fonts, so a real letter must be above it.
    EXPECT_GT(glyph, 0);
    EXPECT_EQ(glyph, held->GlyphIndex(U'Q'));
    const SdfBitmap a = mapped->RenderSdf(glyph, 32.0f, 4, 128, 12.0f);
    const SdfBitmap b = held->RenderSdf(glyph, 32.0f, 4, 128, 12.0f);
    // Two empty bitmaps would also compare equal, so the size is checked first.
    EXPECT_GT(a.width, 0);
    EXPECT_EQ(a.pixels, b.pixels);
    std::filesystem::remove_all(dir);
}

// A first layout rasterises its new glyphs side by side; the atlas must come out exactly as if
// they had been rasterised one at a time in reading order.
TEST(GlyphRasterising, WholeTextAtOnceFillsTheAtlasAsOneGlyphAtATime) {
    FontLibrary together, alone;
    ASSERT_GE(together.LoadDefaultFaces(), 1);
    ASSERT_GE(alone.LoadDefaultFaces(), 1);
    // Two lines, repeats, a space and a character no face has.
    const std::string text = "Quiver Keep\nLoading... 0123456789 \xEE\x80\x80";
    TextStyle style;
    style.size = 40.0f;
    std::vector<PlacedGlyph> whole, single;
    together.Layout(text, {0, 0, 400, 200}, style, whole);
    // NextCodePoint moves at past one character, so the substring holds all of its bytes, three
    // for the missing one. Newlines are skipped because they draw nothing. Layout appends to
    // single, which therefore gathers the glyphs in reading order.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t begin = at;
        if (NextCodePoint(text, at) == U'\n') continue;
        alone.Layout(text.substr(begin, at - begin), {0, 0, 400, 200}, style, single);
    }
    ASSERT_EQ(together.Atlas().Height(), alone.Atlas().Height());
    // Only the atlas and the texture coordinates are compared: each lone glyph is laid out at the
    // start of the rect, so positions differ by design.
    EXPECT_TRUE(together.Atlas().Pixels() == alone.Atlas().Pixels());
    ASSERT_EQ(whole.size(), single.size());
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i].uv, single[i].uv) << i;
}

TEST(GlyphAtlasPacking, GrowsThenStartsOverWhenFull) {
    GlyphAtlas atlas(64, 64, 128);
    // Saved so the test can tell growth, which leaves the generation alone, from Reset, which
    // changes it and ends the old placements.
    const std::uint32_t generation = atlas.Generation();
    std::vector<glm::ivec2> spots;
    while (auto at = atlas.Allocate(20, 20)) spots.push_back(*at);
    EXPECT_EQ(atlas.Height(), 128) << "grew once before giving up";
    // Three slots of 21 pixels take 63 of the 64 across, and six shelves take 126 of 128, so 18
    // fit. The starting height of 64 holds only three shelves, nine slots, before the atlas must
    // grow.
    EXPECT_EQ(spots.size(), 3u * 6u - 3u + 3u);  // three per shelf, six shelves of 21 pixels in 128
    for (std::size_t i = 0; i < spots.size(); ++i) {
        for (std::size_t j = i + 1; j < spots.size(); ++j) {
            // Two 20-pixel squares are disjoint once they are at least 20 apart on either axis;
            // both being close means overlap.
            const bool apart = std::abs(spots[i].x - spots[j].x) >= 20 || std::abs(spots[i].y - spots[j].y) >= 20;
            EXPECT_TRUE(apart) << "slots " << i << " and " << j << " overlap";
        }
    }
    EXPECT_EQ(atlas.Generation(), generation) << "growing keeps placements";
    atlas.Reset();
    EXPECT_NE(atlas.Generation(), generation);
    EXPECT_TRUE(atlas.Allocate(20, 20).has_value());
}

TEST(FontStack, NoFacesStillMeasuresAndLaysOutBoxes) {
    FontLibrary empty;
    EXPECT_EQ(empty.FaceCount(), 0);
    TextStyle s;
    s.size = 10.0f;
    // With no face loaded each character becomes the fixed box: 3 * 0.7 * 10 = 21.
    EXPECT_NEAR(empty.Measure("abc", s).width, 21.0f, 1e-3f);
    std::vector<PlacedGlyph> glyphs;
    empty.Layout("abc", {0, 0, 100, 20}, s, glyphs);
    EXPECT_EQ(glyphs.size(), 3u);
}

}  // namespace
}  // namespace eng
