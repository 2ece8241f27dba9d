#include "engine/serial/NrbfWriter.hpp"

#include <bit>
#include <limits>

#include "engine/core/Assert.hpp"
#include "engine/serial/NrbfReader.hpp"

namespace engine::nrbf {

void Writer::Little(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Writer::I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
void Writer::I64(std::int64_t value) { Little(static_cast<std::uint64_t>(value), 8); }
void Writer::F32(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }

void Writer::String(std::string_view raw) {
    // The bytes a reader gets back, so that what is written reads back the same and as long.
    const std::string text = RepairUtf8(raw);
    ENGINE_ASSERT(text.size() <= std::size_t(std::numeric_limits<std::int32_t>::max()),
                  "string longer than the stream format allows");
    // Seven bits a byte, low bits first; the high bit says another byte follows (at most five).
    auto length = static_cast<std::uint32_t>(text.size());
    do {
        std::uint8_t low = length & 0x7F;
        length >>= 7;
        m_bytes.push_back(length != 0 ? (low | 0x80) : low);
    } while (length != 0);
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

}  // namespace engine::nrbf
