/*
 * Encodes an image as PNG without a compression library. EncodePng flattens the scanlines, wraps
 * them in a zlib stream of stored blocks and frames the result in chunks, each with its length and
 * CRC. WritePng encodes the whole file in memory first, then writes it in one call. Chunk fields
 * and the zlib trailer are big-endian, while the lengths inside deflate blocks are little-endian.
 */
#include "engine/gfx/PngWriter.hpp"

#include <array>
#include <cstdio>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

const std::array<std::uint32_t, 256>& CrcTable() {
    // A function-local static is built once, on first use, and its initialisation is thread-safe.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Works from the lowest bit up with the bit-reversed CRC-32 polynomial, which is why
            // Crc32 shifts right and indexes with the low byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an index because the inserts below may reallocate the vector and invalidate
    // iterators.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    PutU32(out, Crc32(std::span(out).subspan(typeAt, 4 + data.size())));
}

// zlib header, stored deflate blocks of at most 65535 bytes, Adler-32 trailer.
std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> raw) {
    std::vector<std::uint8_t> z;
    // Five bytes of header per full block; the 16 covers the final block's header, the two leading
    // bytes and the four-byte checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78);
    z.push_back(0x01);  // no compression preset; (0x78 << 8 | 0x01) % 31 == 0
    std::size_t pos = 0;
    // Runs at least once, so empty input still gets the final block a deflate stream needs. 70000
    // bytes become blocks of 65535 and 4465.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // Bit 0 marks the last block, and zero type bits mean stored. Length and its complement
        // follow, low byte first: 0x1234 is written 34 12 CB ED.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    PutU32(z, Adler32(raw));
    return z;
}

}  // namespace

// Inverts on entry and exit, so passing an earlier result as `crc` continues it over the next
// bytes.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    for (std::uint8_t v : bytes) {
        // Reducing after each byte keeps both sums below 65521, so neither can overflow. The
        // single byte 0x61 gives 0x00620062.
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    // Expects a non-empty image, as PNG does not allow zero dimensions; WritePng checks this
    // before calling.
    const int w = image.Width(), h = image.Height();
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    PutU32(ihdr, static_cast<std::uint32_t>(w));
    PutU32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter set 0, no interlace
    PutChunk(out, "IHDR", ihdr);

    // Each scanline starts with its filter type byte (0: none).
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(h) * (1 + 4 * static_cast<std::size_t>(w)));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        // Reads the pixels as tightly packed rows of four bytes each, top row first.
        const std::uint8_t* row = image.Data() + static_cast<std::size_t>(y) * w * 4;
        raw.insert(raw.end(), row, row + static_cast<std::size_t>(w) * 4);
    }
    PutChunk(out, "IDAT", ZlibStored(raw));
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, const Image& image) {
    if (image.Empty()) {
        LogError("write png " + path + ": the picture is empty");
        return false;
    }
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        LogError("write png " + path + ": cannot open the file for writing");
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closed even after a short write, and its result counts, because buffered bytes may reach the
    // disk only now.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        LogError("write png " + path + ": write failed");
        return false;
    }
    return true;
}

}  // namespace engine
