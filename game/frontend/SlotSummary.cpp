/*
 * Turns a save slot's files into what its screen shows, erases them and writes the screen's texts.
 * ReadSlotSummary tries the full reader first; only if that fails do the same bytes go to
 * ReadMembersUpToFault, which walks the NRBF stream with a Cursor and keeps the members found
 * before the first fault. Both results end in one ReadableMembers, whose flags decide which values
 * of the summary are set. An empty folder string means nothing is kept on disk, and the functions
 * that take a folder return early on it.
 */
#include "game/frontend/SlotSummary.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <type_traits>
#include <variant>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "game/level/NrbfFormat.hpp"
#include "game/level/NrbfGameData.hpp"
#include "game/level/NumberText.hpp"
#include "game/level/SaveFiles.hpp"

namespace game {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Reads forward through untrusted bytes; every read checks what is left and fails for good once
// one did not fit.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    // Reads n bytes as a little-endian number, so 01 02 gives 0x0201, 513. If fewer than n bytes
    // remain, or n is above the eight that fit the result, nothing is consumed and value is left
    // alone. A null value just skips the bytes. m_at never passes the end, so the subtraction
    // cannot wrap.
    bool Take(std::size_t n, std::uint64_t* value) {
        if (!m_ok || n > 8 || m_bytes.size() - m_at < n) return m_ok = false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(m_bytes[m_at + i]) << (8 * i);
        m_at += n;
        if (value) *value = v;
        return true;
    }
    bool U8(std::uint8_t& v) {
        std::uint64_t x = 0;
        if (!Take(1, &x)) return false;
        v = std::uint8_t(x);
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint64_t x = 0;
        if (!Take(4, &x)) return false;
        v = std::int32_t(std::uint32_t(x));
        return true;
    }
    // A length of seven bits a byte, at most five bytes, then that many bytes.
    bool String(std::string& s) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            // A fifth byte with its top bit still set brings i to 5 and fails here. The bytes 85
            // 01 give 5 + (1 << 7) = 133.
            if (i == 5 || !U8(b)) return m_ok = false;
            length |= std::uint32_t(b & 0x7f) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // The length is held against the bytes left before anything is copied, so a damaged length
        // cannot ask for a huge string.
        if (length > 0x7fffffffu || m_bytes.size() - m_at < length) return m_ok = false;
        s.assign(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
        m_at += length;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Bytes of a fixed-size primitive; 0 for those of variable size (Char, Decimal) and unknown codes.
std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        // Without a size the next value cannot be located, so the caller stops at such a member.
        default: return 0;
    }
}

void Mark(ReadableMembers& out, std::string_view name) {
    if (name == "life") out.life = true;
    else if (name == "coins") out.coins = true;
    else if (name == "wave") out.wave = true;
    else if (name == "playedTime") out.playedTime = true;
    else if (name == "lastSaveTime") out.lastSaveTime = true;
}

// bits holds the raw value in its low bytes, and the type of the field that member points to picks
// how it is reinterpreted: 3F800000 becomes 1.0 in a float field, FFFFFFFF becomes -1 in an int
// field.
void AssignPrimitive(ReadableMembers& out, const MemberInfo& member, PrimitiveType type, std::uint64_t bits) {
    const bool fits = (member.type == MemberType::Int && type == PrimitiveType::Int32) ||
                      (member.type == MemberType::Float && type == PrimitiveType::Single) ||
                      (member.type == MemberType::TimeSpan && type == PrimitiveType::TimeSpan);
    if (!fits) return;  // a member of the wrong type stays unknown; the ones after it may still be good
    std::visit(
        [&](auto field) {
            using T = std::remove_reference_t<decltype(out.data.*field)>;
            if constexpr (std::is_same_v<T, int>) out.data.*field = std::int32_t(std::uint32_t(bits));
            else if constexpr (std::is_same_v<T, float>) out.data.*field = std::bit_cast<float>(std::uint32_t(bits));
            else if constexpr (std::is_same_v<T, TimeSpanTicks>) out.data.*field = TimeSpanTicks(std::int64_t(bits));
        },
        member.field);
    Mark(out, member.name);
}

void AssignText(ReadableMembers& out, const MemberInfo& member, const std::optional<std::string>& text) {
    // std::get below throws if the field holds another kind of pointer, so other members have to
    // leave first. A null text is stored and flagged like any other, which is how an unset text
    // differs from an unknown one.
    if (member.type != MemberType::Text) return;
    out.data.*std::get<OptionalText GameData::*>(member.field) = text;
    Mark(out, member.name);
}

}  // namespace

// Follows the stream's fixed order: header, libraries, class name, member names, member kinds,
// extra type details, then the values. Each failure returns out as filled so far, so a fault
// before the values yields no members at all.
ReadableMembers ReadMembersUpToFault(std::span<const std::uint8_t> bytes) {
    ReadableMembers out;
    Cursor c(bytes);
    std::uint8_t record = 0;
    // The header is its record byte and 16 more, skipped in two steps because Take reads at most
    // eight.
    if (!c.U8(record) || record != std::uint8_t(RecordType::SerializedStreamHeader) || !c.Take(8, nullptr) ||
        !c.Take(8, nullptr))
        return out;
    // Libraries may come first; the record's class follows.
    for (;;) {
        if (!c.U8(record)) return out;
        if (record != std::uint8_t(RecordType::BinaryLibrary)) break;
        std::int32_t id = 0;
        std::string name;
        if (!c.I32(id) || !c.String(name)) return out;
    }
    const bool withLibrary = record == std::uint8_t(RecordType::ClassWithMembersAndTypes);
    if (!withLibrary && record != std::uint8_t(RecordType::SystemClassWithMembersAndTypes)) return out;
    std::int32_t objectId = 0, count = 0;
    std::string className;
    // A negative count has to be refused before the cast to size_t, where it would become huge;
    // the upper limit bounds the three vectors sized from it.
    if (!c.I32(objectId) || !c.String(className) || className != GAME_DATA_CLASS || !c.I32(count) || count < 0 ||
        count > 4096)
        return out;
    const auto n = static_cast<std::size_t>(count);
    std::vector<std::string> names(n);
    std::vector<std::uint8_t> kinds(n);
    std::vector<std::uint8_t> primitives(n, 0);
    for (std::string& name : names)
        if (!c.String(name)) return out;
    for (std::uint8_t& kind : kinds)
        if (!c.U8(kind)) return out;
    // Some kinds have extra details here. They have to be consumed even where their content is not
    // used, or the values would be read from the wrong place.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::string skipped;
        std::int32_t library = 0;
        switch (BinaryType(kinds[i])) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!c.U8(primitives[i])) return out;
                break;
            case BinaryType::SystemClass:
                if (!c.String(skipped)) return out;
                break;
            case BinaryType::Class:
                if (!c.String(skipped) || !c.I32(library)) return out;
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: break;
            default: return out;
        }
    }
    std::int32_t library = 0;
    if (withLibrary && !c.I32(library)) return out;

    // The values, one member after the other, until the first that cannot be read.
    std::map<std::int32_t, std::string> strings;
    // Members still covered by a run of nulls read earlier; they take no bytes of their own.
    std::int32_t nullsLeft = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const MemberInfo* member = FindGameDataMember(names[i]);
        // Primitive values stand in the stream bare, with no record byte before them. A value
        // whose name matches no known member is still read, to reach the next one.
        if (BinaryType(kinds[i]) == BinaryType::Primitive) {
            const auto type = PrimitiveType(primitives[i]);
            std::uint64_t bits = 0;
            const std::size_t size = PrimitiveSize(type);
            if (size == 0 || !c.Take(size, &bits)) return out;
            if (member) AssignPrimitive(out, *member, type, bits);
            continue;
        }
        std::optional<std::string> text;
        bool known = true;
        if (nullsLeft > 0) {
            --nullsLeft;
        } else {
            if (!c.U8(record)) return out;
            std::int32_t id = 0;
            std::uint8_t run = 0;
            switch (RecordType(record)) {
                case RecordType::BinaryObjectString: {
                    std::string s;
                    if (!c.I32(id) || !c.String(s)) return out;
                    // Kept by id whether or not the member is known, since a later MemberReference
                    // may point to it.
                    strings[id] = s;
                    text = std::move(s);
                    break;
                }
                case RecordType::ObjectNull: break;
                case RecordType::ObjectNullMultiple256:
                    if (!c.U8(run) || run == 0) return out;
                    // The run includes the current member, so a run of 3 leaves 2 for the members
                    // that follow.
                    nullsLeft = run - 1;
                    break;
                case RecordType::ObjectNullMultiple:
                    if (!c.I32(id) || id <= 0) return out;
                    nullsLeft = id - 1;
                    break;
                case RecordType::MemberReference: {
                    if (!c.I32(id)) return out;
                    const auto found = strings.find(id);
                    known = found != strings.end();  // a string written further on stays unknown
                    if (known) text = found->second;
                    break;
                }
                // Other records, such as nested objects, have a length this walk does not work
                // out, so reading ends here.
                default: return out;
            }
        }
        if (member && known) AssignText(out, *member, text);
    }
    return out;
}

std::string SlotFolder(const engine::Engine& engine) {
    const engine::Settings* settings = engine.GetSettings();
    if (!settings || settings->Path().empty()) return {};
    return std::filesystem::path(settings->Path()).parent_path().string();
}

bool SlotFileExists(const std::string& folder, int slot) {
    if (folder.empty()) return false;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as there.
    return std::filesystem::exists(std::filesystem::symlink_status(SlotPath(folder, slot), ec));
}

// Newest means the highest wave, not the highest checkpoint number: waves 12, 20 and 16 give 20.
// Unreadable checkpoints are passed over and their errors dropped.
int NewestReadableCheckpointWave(const std::string& folder, int slot) {
    if (folder.empty()) return 0;
    int newest = 0;
    for (int checkpoint = 1; checkpoint <= 3; ++checkpoint) {
        std::string error;
        bool missing = false;
        const std::optional<GameData> read = ReadGameDataFile(SlotPath(folder, slot, checkpoint), &error, &missing);
        if (read) newest = std::max(newest, read->wave);
    }
    return newest;
}

SlotSummary ReadSlotSummary(const std::string& folder, int slot) {
    SlotSummary s;
    s.slot = slot;
    if (folder.empty()) return s;
    const std::string path = SlotPath(folder, slot);
    bool missing = false;
    std::optional<std::vector<std::uint8_t>> bytes = engine::ReadFileBounded(path, MAX_SAVE_FILE_BYTES, &s.error, &missing);
    // A file that is there but could not be read goes on without bytes and ends as Damaged, with
    // its error and no values.
    if (!bytes && missing) {
        s.error.clear();
        return s;  // no file: an empty slot
    }
    std::optional<GameData> whole;
    ReadableMembers part;
    if (bytes) {
        ReadResult read = ReadGameData(*bytes);
        if (read.data) {
            whole = std::move(read.data);
        } else {
            s.error = read.error;
            part = ReadMembersUpToFault(*bytes);
        }
    }
    if (whole) {
        s.look = SlotLook::Saved;
        part.data = *whole;
        part.life = part.coins = part.wave = part.playedTime = part.lastSaveTime = true;
    } else {
        s.look = SlotLook::Damaged;
        engine::LogWarning("save slot " + std::to_string(slot) + ": " + path + " is damaged (" + s.error +
                           "); showing what could be read");
    }
    if (part.life) s.life = part.data.life;
    if (part.coins) s.coins = part.data.coins;
    if (part.wave) s.wave = part.data.wave;
    if (part.playedTime) s.playedTime = part.data.playedTime;
    if (part.lastSaveTime) s.lastSaveTime = part.data.lastSaveTime.value_or("");
    return s;
}

bool EraseSlotFiles(const std::string& folder, int slot) {
    if (folder.empty()) return true;
    bool allGone = true;
    // Index 0 is the slot's own file, 1 to 3 are its checkpoints. A failure does not end the loop,
    // so the remaining files are still tried.
    for (int checkpoint = 0; checkpoint <= 3; ++checkpoint) {
        const std::string path = SlotPath(folder, slot, checkpoint);
        std::error_code ec;
        const bool there = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
        if (!there) continue;
        if (!std::filesystem::remove(path, ec) || ec) {
            engine::LogError("erase save slot " + std::to_string(slot) + ": cannot remove " + path + ": " +
                             (ec ? ec.message() : std::string("it is still there")));
            allGone = false;
        }
    }
    return allGone;
}

std::string LifePercentText(float life) {
    const float percent = life / 1000.0f * 100.0f;
    if (!std::isfinite(percent)) return "? %";
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double whole = std::nearbyint(double(percent));
    return FormatFloat(float(whole)) + " %";
}

std::string CoinsText(float coins) { return FormatFloat(coins); }

// A tick is 100 ns, 600,000,000 to a minute. 1 day, 2 hours and 5 minutes are 1565 minutes: 1565 /
// 60 = 26 and 26 % 24 = 2, with 5 minutes left over, so the text is "02:05".
std::string PlayedTimeText(TimeSpanTicks played) {
    const std::int64_t ticks = played.count();
    // The span's hours and minutes fields, shown without sign for a span below zero.
    const std::int64_t minutes = ticks / (std::int64_t{10'000'000} * 60);
    const std::int64_t h = std::llabs((minutes / 60) % 24), m = std::llabs(minutes % 60);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int(h), int(m));
    return buf;
}

// The limit counts characters written, not bytes read. Other control characters and UTF-8
// continuation bytes (80 to BF) match no branch and are dropped, so the two-byte letter C3 A9
// gives a single '?'.
std::string LastSaveText(const std::string& stored) {
    constexpr std::size_t MAX_SHOWN = 32;  // two short lines on the slot's card
    std::string out;
    for (std::size_t i = 0; i < stored.size() && out.size() < MAX_SHOWN; ++i) {
        const auto b = static_cast<unsigned char>(stored[i]);
        if (b == '\n') out += '\n';
        else if (b >= 0x20 && b < 0x7f) out += (b == '<' ? '?' : char(b));  // '<' would open a picture tag
        else if (b >= 0xc0) out += '?';  // one mark for each letter the font lacks
    }
    return out;
}

const char* ContinueScene(int wave) { return wave > 58 ? "LevelWinter" : "Level"; }

}  // namespace game
