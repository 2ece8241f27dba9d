#pragma once
// A small PNG encoder for looking at generated pictures (atlas dumps, previews, screenshots).
// Output is 8-bit RGBA, no interlace, filter 0, zlib stream of stored (uncompressed) deflate
// blocks: larger than a real compressor's output but valid for every PNG reader.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/Image.hpp"

namespace engine {

std::vector<std::uint8_t> EncodePng(const Image& image);
// Writes the PNG to `path`; logs the failure and returns false when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

// The checksums PNG and zlib use, exposed for tests and other file formats.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

}  // namespace engine
