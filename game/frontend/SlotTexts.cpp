#include "game/frontend/SlotTexts.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/save/NumberText.hpp"

namespace game {

std::string LifePercentText(float life) {
    const float percent = life / 1000.0f * 100.0f;
    if (!std::isfinite(percent)) return "? %";
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double whole = std::nearbyint(double(percent));
    return FormatFloat(float(whole)) + " %";
}

std::string CoinsText(float coins) { return FormatFloat(coins); }

std::string PlayedTimeText(TimeSpanTicks played) {
    const std::int64_t ticks = played.count();
    // The span's hours and minutes fields, shown without sign for a span below zero.
    const std::int64_t minutes = ticks / (std::int64_t{10'000'000} * 60);
    const std::int64_t h = std::llabs((minutes / 60) % 24), m = std::llabs(minutes % 60);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int(h), int(m));
    return buf;
}

std::string LastSaveText(const std::string& stored) {
    constexpr std::size_t MAX_SHOWN = 32;  // two short lines on the slot's card
    std::string out;
    for (std::size_t i = 0; i < stored.size() && out.size() < MAX_SHOWN; ++i) {
        const auto b = static_cast<unsigned char>(stored[i]);
        if (b == '\n')
            out += '\n';
        else if (b >= 0x20 && b < 0x7f)
            out += (b == '<' ? '?' : char(b));  // '<' would open a picture tag
        else if (b >= 0xc0)
            out += '?';  // one mark for each letter the font lacks
    }
    return out;
}

const char* ContinueScene(int wave) { return wave > 58 ? "LevelWinter" : "Level"; }

}  // namespace game
