// libFuzzer target for the save record reader: any input must give a record or a message, never a
// crash, a hang or a leak. A record that is read must also be saved again, under the same size cap
// as the game's saves, and read back to the same stream. The partial read of a damaged slot runs too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/save/NrbfGameData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game does not hand longer files to the reader.
    if (size > game::MAX_RECORD_BYTES) return -1;
    // The slot screen's partial read of a damaged file runs over the same input; it may find nothing.
    game::MembersRead taken{};
    (void)game::ReadGameDataPartly(std::span(data, size), &taken);
    game::ReadResult read = game::ReadGameData(std::span(data, size));
    if (!read.data) {
        if (read.error.empty()) {
            std::fprintf(stderr, "failure without a message\n");
            std::abort();
        }
        return 0;
    }
    std::string error;
    const std::optional<std::vector<std::uint8_t>> once = game::WriteGameDataWithinBound(*read.data, &error);
    if (!once) {
        std::fprintf(stderr, "a record read from the input cannot be saved: %s\n", error.c_str());
        std::abort();
    }
    // Compared as streams, so NaN members count as equal to themselves.
    game::ReadResult again = game::ReadGameData(*once);
    if (!again.data || game::WriteGameData(*again.data) != *once) {
        std::fprintf(stderr, "a record read from the input does not survive a round trip: %s\n", again.error.c_str());
        std::abort();
    }
    return 0;
}
