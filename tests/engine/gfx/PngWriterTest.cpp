/*
 * Proves the PNG writer by decoding its output with a small independent reader and comparing the
 * pixels byte for byte. Decode walks the chunks, joins the IDAT data, unpacks the stored blocks
 * and verifies the checksums on the way. It uses the engine's own Crc32 and Adler32 for that, so
 * those two are pinned separately against known values.
 */
#include "engine/gfx/PngWriter.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::Image;

// PNG and zlib checksums are big-endian. Each byte is widened before the shift, since a plain byte
// would promote to signed int and a shift by 24 could reach the sign bit. The caller must make
// sure four bytes exist at this place.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> raw;  // inflated IDAT: filter byte + RGBA per row
    std::vector<std::string> chunks;
};

// A reader for what the writer produces: checks every chunk's CRC and inflates stored blocks.
Decoded Decode(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t SIG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Decoded d;
    EXPECT_EQ(std::memcmp(png.data(), SIG, 8), 0);
    std::vector<std::uint8_t> z;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t len = U32(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        const std::uint32_t crc = U32(png, at + 8 + len);
        // The CRC covers type and data but not the length field, hence the start at +4 and the 4
        // added to len.
        EXPECT_EQ(engine::Crc32(std::span(png).subspan(at + 4, 4 + len)), crc) << "chunk " << type;
        if (type == "IHDR") d.width = static_cast<int>(U32(png, at + 8)), d.height = static_cast<int>(U32(png, at + 12));
        if (type == "IDAT") z.insert(z.end(), png.begin() + at + 8, png.begin() + at + 8 + len);
        d.chunks.push_back(type);
        at += 12 + len;
    }
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check";
    std::size_t pos = 2;
    // A stored block has a five-byte header: the flag byte, then the length and its complement,
    // both little-endian. Bit 0 marks the last block and bits 1 and 2 are the block type, zero for
    // stored. Whole-byte steps work because stored data is byte-aligned.
    for (bool last = false; !last;) {
        last = z[pos] & 1;
        EXPECT_EQ(z[pos] & 6, 0) << "only stored blocks";
        const unsigned n = z[pos + 1] | (z[pos + 2] << 8), nn = z[pos + 3] | (z[pos + 4] << 8);
        EXPECT_EQ(n ^ 0xFFFF, nn);
        d.raw.insert(d.raw.end(), z.begin() + pos + 5, z.begin() + pos + 5 + n);
        pos += 5 + n;
    }
    // Four bytes after the last block hold the checksum of the unpacked data, not of the blocks.
    EXPECT_EQ(U32(z, pos), engine::Adler32(d.raw));
    return d;
}

class PngWriterTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngWriterTest, OutputDecodesToTheSamePixels) {
    const auto [w, h] = GetParam();
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) = {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3), static_cast<std::uint8_t>(x ^ y),
                            static_cast<std::uint8_t>(255 - x)};
    const Decoded d = Decode(engine::EncodePng(img));
    EXPECT_EQ(d.width, w);
    EXPECT_EQ(d.height, h);
    EXPECT_EQ(d.chunks.front(), "IHDR");
    EXPECT_EQ(d.chunks.back(), "IEND");
    // The size must be right before the loop below indexes raw. For 200x90 it is 90 * 801 = 72090
    // bytes, which needs two stored blocks.
    ASSERT_EQ(d.raw.size(), static_cast<std::size_t>(h) * (1 + 4 * w));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = d.raw.data() + static_cast<std::size_t>(y) * (1 + 4 * w);
        EXPECT_EQ(row[0], 0);
        EXPECT_EQ(std::memcmp(row + 1, img.Data() + static_cast<std::size_t>(y) * w * 4, 4 * w), 0) << "row " << y;
    }
}

// 1x1, a small odd size, and one past the 65535-byte stored-block limit.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWriterTest, testing::Values(std::pair{1, 1}, std::pair{13, 7}, std::pair{200, 90}),
                         [](const auto& info) {
                             return "Size" + std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST(PngChecksumTest, KnownValues) {
    const std::string text = "123456789";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(engine::Crc32(bytes), 0xCBF43926u);
    // The low half can be checked by hand: the character codes add up to 477, plus the starting 1
    // gives 478, or 0x1DE.
    EXPECT_EQ(engine::Adler32(bytes), 0x091E01DEu);
}

TEST(PngWriterFileTest, AnUnwritablePathIsReportedNotThrown) {
    EXPECT_FALSE(engine::WritePng("/nonexistent-folder/x.png", Image(2, 2)));
    EXPECT_FALSE(engine::WritePng("unused.png", Image()));
}

}  // namespace
