#pragma once
// Enemies killed so far, by who struck the killing blow. Counted once per enemy, where it dies.
#include <array>
#include <cstddef>

namespace game {

enum class KillSource {
    Other,     // fire and poison floors, or a hit whose source nobody named
    Hero,      // the hero's spear
    Infantry,  // foot soldiers
    Tower,     // archer towers
    Archer,
    Ballista,
    ArrowRain,
    Eagles,
    Warrior,  // the summoned warrior
    Gladiator,
    Dog,
    KidArcher,
    Count
};

// The names the state report and the end-of-wave line use, in the order of KillSource.
inline constexpr const char* KILL_SOURCE_NAMES[size_t(KillSource::Count)] = {
    "other",     "hero",   "infantry", "towers",     "archers", "ballistas",
    "arrowRain", "eagles", "warrior",  "gladiators", "dog",     "kidArchers"};

struct KillCounts {
    std::array<int, size_t(KillSource::Count)> bySource{};

    void Count(KillSource source) {
        if (source >= KillSource::Other && source < KillSource::Count) ++bySource[size_t(source)];
    }
    int Of(KillSource source) const { return bySource[size_t(source)]; }
    int Total() const {
        int n = 0;
        for (int k : bySource) n += k;
        return n;
    }
};

}  // namespace game
