#pragma once
// Appends the format's building blocks to a byte buffer: little-endian numbers and length-prefixed
// UTF-8 strings. It knows nothing of records; NrbfGameData lays those out.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfFormat.hpp"

namespace engine::nrbf {

class Writer {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    void I32(std::int32_t value);
    void I64(std::int64_t value);
    void F32(float value);  // the IEEE bits, unchanged (NaN payloads included)
    // The byte length as a 7-bit encoded number, then the bytes, invalid UTF-8 sequences replaced
    // by U+FFFD as a reader replaces them. Strings past the format's 2^31 - 1 byte limit are a
    // programmer error.
    void String(std::string_view text);

    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    void Little(std::uint64_t value, int bytes);
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace engine::nrbf
