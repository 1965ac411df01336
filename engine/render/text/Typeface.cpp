// stb_truetype wrapper.
#include "engine/render/text/Typeface.h"

#include <stb/stb_truetype.h>

#include <fstream>

namespace eng {

Typeface::Typeface(Private) : info(std::make_unique<stbtt_fontinfo>()) {}
Typeface::~Typeface() = default;

std::unique_ptr<Typeface> Typeface::FromBytes(std::vector<std::uint8_t> bytes, int index) {
    if (bytes.empty()) return nullptr;
    auto face = std::make_unique<Typeface>(Private{});
    face->data = std::move(bytes);
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), index);
    if (offset < 0 || !stbtt_InitFont(face->info.get(), face->data.data(), offset)) return nullptr;
    face->unitScale = stbtt_ScaleForMappingEmToPixels(face->info.get(), 1.0f);
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(face->info.get(), &a, &d, &g);
    face->ascent = static_cast<float>(a) * face->unitScale;
    face->descent = static_cast<float>(d) * face->unitScale;
    face->lineGap = static_cast<float>(g) * face->unitScale;
    return face;
}

std::unique_ptr<Typeface> Typeface::FromFile(const std::string& path, int index) {
    // One read of the whole file: the CJK face is several megabytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    if (size <= 0) return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    return FromBytes(std::move(bytes), index);
}

int Typeface::GlyphIndex(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codePoint));
}

float Typeface::Advance(int glyph) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &lsb);
    return static_cast<float>(advance) * unitScale;
}

float Typeface::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info.get(), left, right)) * unitScale;
}

GlyphBox Typeface::SdfBox(int glyph, float emPixels, int padding) const {
    const float scale = unitScale * emPixels;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info.get(), glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) return {};
    const auto f = [&](int v) { return static_cast<float>(v) / emPixels; };
    return {f(x0 - padding), f(y0 - padding), f(x1 + padding), f(y1 + padding)};
}

SdfBitmap Typeface::RenderSdf(int glyph, float emPixels, int padding, std::uint8_t onEdge, float distScale) const {
    SdfBitmap out;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(info.get(), unitScale * emPixels, glyph, padding, onEdge, distScale,
                                           &w, &h, &xoff, &yoff);
    if (!sdf) return out;
    out.pixels.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    out.width = w;
    out.height = h;
    out.left = xoff;
    out.top = yoff;
    stbtt_FreeSDF(sdf, nullptr);
    return out;
}

}  // namespace eng
