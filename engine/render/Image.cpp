// Image helpers: decoding over stb_image, PNG encoding over zlib, mipmap reduction.
#include "engine/render/Image.h"

#include <stb/stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace eng {

// Holds RGBA8 images in one tightly packed buffer, four bytes per pixel and row after row, and
// moves them between memory, files and smaller mipmap levels. Decoding leaves the format to
// stb_image, while encoding builds the PNG by hand. EncodePng cuts the rows into bands,
// DeflateBand filters and compresses each one on its own thread, and the pieces are joined in
// order into one zlib stream with a combined checksum. PutChunk then wraps the header and that
// stream, and SavePng writes the result out. Failure shows as nullopt, an empty vector or false.
Image Image::Filled(int w, int h, glm::u8vec4 color) {
    Image img;
    // A negative side becomes 0, which gives an image with no pixels.
    img.width = std::max(0, w);
    img.height = std::max(0, h);
    // Multiplied as size_t because int would overflow on large images: 30000x30000x4 is 3.6
    // billion bytes, above the int limit of about 2.1 billion.
    img.pixels.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = color.r;
        img.pixels[i + 1] = color.g;
        img.pixels[i + 2] = color.b;
        img.pixels[i + 3] = color.a;
    }
    return img;
}

std::optional<Image> Image::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the source has; channels receives the
    // file's own count and is not used further.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The buffer belongs to stb_image, so the pixels are copied out first and it is freed with
    // stb's own function.
    stbi_image_free(data);
    return img;
}

std::optional<Image> Image::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes);
}

// Outside the image it returns transparent black, so callers may sample past the edges. Inside,
// the byte offset is (y * width + x) * 4: pixel (3, 2) of a 10-wide image starts at byte 92.
glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// Writes outside the image are dropped, so drawing may run over the edges.
void Image::Set(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Stops halfway, or the rows would be swapped back. With 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        auto top = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
        auto bottom = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

Image Image::HalfSize() const {
    Image out;
    if (Empty()) return out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    // An odd side folds its last row or column into the block before it, so no source pixel is lost.
    const auto span = [](int i, int outSize, int inSize) {
        const int begin = inSize == 1 ? 0 : i * 2;
        // For a width of 5 the output has 2 columns: the first covers source columns 0 and 1, the
        // second 2, 3 and 4. A side of 1 covers its single pixel.
        const int end = i == outSize - 1 ? inSize : begin + 2;
        return std::array<int, 2>{begin, end};
    };
    for (int y = 0; y < out.height; ++y) {
        const auto [y0, y1] = span(y, out.height, height);
        for (int x = 0; x < out.width; ++x) {
            const auto [x0, x1] = span(x, out.width, width);
            std::array<unsigned, 4> sum{};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t i =
                        (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += pixels[i + c];
                }
            }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            const std::size_t o =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4;
            // Adding half the count rounds to nearest: a sum of 6 over 4 pixels gives (6 + 2) / 4
            // = 2, not 1. A block has at most 3x3 pixels, so the sums stay small.
            for (int c = 0; c < 4; ++c) out.pixels[o + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length field counts only the data, while the CRC covers the type and the data. The type
// array has five chars because of the literal's terminator, which is not written.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    // Kept as an index because the inserts below may reallocate the vector.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Rows [first, last) with the "up" filter on every row but the image's first: cheap, and the sky's
// vertical gradient turns into runs of zeros.
void FilterRows(const Image& image, int first, int last, std::vector<std::uint8_t>& out) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    out.resize((row + 1) * static_cast<std::size_t>(last - first));
    for (int y = first; y < last; ++y) {
        std::uint8_t* dst = &out[static_cast<std::size_t>(y - first) * (row + 1)];
        const std::uint8_t* src = &image.pixels[static_cast<std::size_t>(y) * row];
        if (y == 0) {
            dst[0] = 0;
            std::copy(src, src + row, dst + 1);
            continue;
        }
        // Reads the untouched source row, even one that belongs to the previous band, so bands can
        // be filtered at the same time in any order.
        const std::uint8_t* above = src - row;
        dst[0] = 2;
        // The difference wraps modulo 256: 5 below 10 is stored as 251, and a decoder gets 5 back
        // from 251 + 10.
        for (std::size_t i = 0; i < row; ++i) dst[i + 1] = static_cast<std::uint8_t>(src[i] - above[i]);
    }
}

// One band of rows as raw deflate blocks. Every band but the last ends on a byte boundary without
// a final block, so the bands simply follow one another in a single stream.
struct Band {
    std::vector<std::uint8_t> packed;
    // Adler-32 of the filtered bytes before compression; 1 is the checksum's starting value.
    // Combining two bands also needs the uncompressed length of the second.
    uLong adler = 1;
    uLong length = 0;
    bool ok = false;
};

void DeflateBand(const Image& image, int first, int last, bool final, Band& band) {
    std::vector<std::uint8_t> filtered;
    FilterRows(image, first, last, filtered);
    band.length = static_cast<uLong>(filtered.size());
    band.adler = adler32(1L, filtered.data(), static_cast<uInt>(filtered.size()));
    z_stream z{};
    // Negative window bits give raw deflate with a 32 KiB window and no zlib header or trailer;
    // EncodePng writes those once for all bands.
    if (deflateInit2(&z, Image::PNG_COMPRESSION_LEVEL, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.packed.resize(deflateBound(&z, band.length) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = band.packed.data();
    z.avail_out = static_cast<uInt>(band.packed.size());
    const int result = deflate(&z, final ? Z_FINISH : Z_SYNC_FLUSH);
    // A finished stream reports Z_STREAM_END. A flushed band ends with Z_OK, and counts only if
    // all its input was taken.
    band.ok = final ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    band.packed.resize(z.total_out);
    deflateEnd(&z);
}

}  // namespace

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (Empty()) return out;
    // A screenshot is written while the player waits: its rows are compressed in bands side by side.
    // Each band starts without the previous one's history, which costs a few percent of size.
    const int bands = std::clamp(std::min(height / PNG_BAND_MIN_ROWS, static_cast<int>(UsableThreads())),
                                 1, PNG_MAX_BANDS);
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    // Start row of band b; each band ends where the next begins. With 1000 rows and 3 bands the
    // limits are 0, 333, 666 and 1000.
    const auto rows = [&](int b) { return static_cast<int>(static_cast<long long>(height) * b / bands); };
    {
        // The jthreads join when this scope closes, so all parts are complete before they are read
        // below. Each thread writes only its own element.
        std::vector<std::jthread> helpers;
        for (int b = 1; b < bands; ++b) {
            helpers.emplace_back([&, b] { DeflateBand(*this, rows(b), rows(b + 1), b == bands - 1, parts[b]); });
        }
        // The calling thread takes the first band itself, so a single band starts no thread.
        DeflateBand(*this, 0, rows(1), bands == 1, parts[0]);
    }
    uLong adler = parts[0].adler;
    std::vector<std::uint8_t> stream = {0x78, 0x01};  // zlib header: deflate, 32 KiB window, fastest
    for (std::size_t b = 0; b < parts.size(); ++b) {
        // One failed band makes the whole stream useless, so the result stays empty and SavePng
        // reports it.
        if (!parts[b].ok) return out;
        if (b > 0) adler = adler32_combine(adler, parts[b].adler, static_cast<z_off_t>(parts[b].length));
        stream.insert(stream.end(), parts[b].packed.begin(), parts[b].packed.end());
    }
    PutBigEndian(stream, static_cast<std::uint32_t>(adler));

    static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 64 spare bytes cover the chunks' own overhead: 25 for IHDR, 12 around the IDAT data and
    // 12 for IEND, 49 in all.
    out.reserve(sizeof(SIGNATURE) + stream.size() + 64);
    out.insert(out.end(), std::begin(SIGNATURE), std::end(SIGNATURE));
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", stream.data(), stream.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool Image::SavePng(const std::string& path) const {
    const std::vector<std::uint8_t> png = EncodePng();
    if (png.empty()) {
        Log::ErrorF("image: nothing to write to '{}'", path);
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A single check after the write also catches a file that could not be opened.
    if (!out) {
        Log::ErrorF("image: cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace eng
