#include "game/bot/BotPlan.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::bot {

namespace {
constexpr float MIDDLE_X = 72.0f;
constexpr float REACH = 0.6f;  // close enough to a building's middle or a post to act there

bool LeftSide(float x) { return x < MIDDLE_X; }

BotIntent WalkTo(float x, const char* why) {
    BotIntent i;
    i.walk = true;
    i.toX = x;
    i.why = why;
    return i;
}
BotIntent PressNow(Press p, const char* why) {
    BotIntent i;
    i.press = p;
    i.why = why;
    return i;
}
// Walk there, or press when already there.
BotIntent At(const BotView& v, float x, Press p, const char* why) {
    return std::abs(v.heroX - x) <= REACH ? PressNow(p, why) : WalkTo(x, why);
}
bool WallDamaged(const BotView& v) {
    for (const SeenBuilding& b : v.buildings)
        if (b.id.rfind("wall", 0) == 0 && b.level > 0 && b.fullHealth > 0 && b.health < b.fullHealth) return true;
    return false;
}
}  // namespace

const char* PressName(Press p) {
    static const char* names[] = {"none", "build", "train", "callInfantry", "callArcher", "spear",
                                  "arrowRain", "warrior", "eagles", "skip", "exit", "spin",
                                  "menuEnter", "menuLeft", "menuRight", "menuUp", "menuDown"};
    return names[int(p)];
}

// Walls first, then what makes villagers and soldiers, towers behind the walls, archers, the
// income buildings, the smithies; then every level up, the inner ring before the outer one.
const std::vector<BuildGoal>& BuildOrder() {
    static const std::vector<BuildGoal> order = {
        {"wall1", 1},    {"wall2", 1},      {"house1", 1},     {"barracks", 1},   {"house4", 1},
        {"tower1", 1},   {"tower2", 1},     {"archery", 1},    {"house2", 1},     {"house5", 1},
        {"woodcutter", 1}, {"mill", 1},     {"stoneMine", 1},  {"wall1", 2},      {"wall2", 2},
        {"tower1", 2},   {"tower2", 2},     {"barracks", 2},   {"archery", 2},    {"house3", 1},
        {"house6", 1},   {"blacksmith", 1}, {"armory", 1},     {"healerTent", 1}, {"ballistaFactory", 1},
        {"house1", 2},   {"house4", 2},     {"wall1", 3},      {"wall2", 3},      {"tower1", 3},
        {"tower2", 3},   {"barracks", 3},   {"archery", 3},    {"blacksmith", 2}, {"armory", 2},
        {"mill", 2},     {"house2", 2},     {"house5", 2},     {"house3", 2},     {"house6", 2},
        {"wall1", 4},    {"wall2", 4},      {"tower1", 4},     {"tower2", 4},     {"blacksmith", 3},
        {"armory", 3},   {"mill", 3},       {"arena", 9},      {"healerTent", 9}, {"wall1", 9},
        {"wall2", 9},    {"tower1", 9},     {"tower2", 9},     {"wall0", 9},      {"wall3", 9},
        {"tower0", 9},   {"tower3", 9},     {"house1", 9},     {"house2", 9},     {"house3", 9},
        {"house4", 9},   {"house5", 9},     {"house6", 9},
    };
    return order;
}

int BotPlan::SignPrice(const std::string& line2, const char* label) {
    const std::string key = std::string(label) + " <sprite=0>";
    const size_t at = line2.find(key);
    if (at == std::string::npos) return -1;
    const char* digits = line2.c_str() + at + key.size();
    while (*digits == ' ') ++digits;
    if (*digits < '0' || *digits > '9') return -1;
    return std::atoi(digits);
}

float BotPlan::Post(const BotView& v, int side) {
    if (side == 1) {
        const SeenBuilding* w = v.Find("wall1");
        return (w ? w->x : 29.5f) + 2.5f;
    }
    const SeenBuilding* w = v.Find("wall2");
    return (w ? w->x : 102.7f) - 2.5f;
}

BotIntent BotPlan::Decide(const BotView& v, double now) {
    if (!v.inLevel) return Menus(v, now);
    BotIntent i = Level(v, now);
    return i;
}

// ---- the pages around the level -------------------------------------------------------------

BotIntent BotPlan::Menus(const BotView& v, double now) {
    if (v.scene == "GameOver") return {};  // the game is over: nothing more to play
    if (now - m_lastMenuPress < 0.3) return {};
    m_lastMenuPress = now;
    const std::string& f = v.menuFocus;
    if (v.scene == "LoadLevel") {
        if (v.menuPanel == "loading") return {};
        if (v.menuPanel == "difficulty") {
            static const char* names[] = {"Easy", "Normal", "Hard"};
            const int want = std::clamp(m_difficulty, 1, 3) - 1;
            int at = -1;
            for (int k = 0; k < 3; ++k)
                if (f == names[k]) at = k;
            if (at == want) return PressNow(Press::MenuEnter, "difficulty");
            return PressNow(at < 0 || at < want ? Press::MenuRight : Press::MenuLeft, "difficulty");
        }
        if (v.menuPanel == "erase") return PressNow(f == "Yes" ? Press::MenuEnter : Press::MenuLeft, "erase");
        // The slot screen: a new game in the first empty slot, or the first slot erased.
        std::string want = "Erase1";
        for (int k = 0; k < 3; ++k)
            if (v.slotLooks[size_t(k)] == "empty") {
                want = "Slot" + std::to_string(k + 1);
                break;
            }
        if (f == want) return PressNow(Press::MenuEnter, "slot");
        if (want == "Erase1" && f.rfind("Slot", 0) == 0) return PressNow(Press::MenuDown, "slot");
        if (want.rfind("Slot", 0) == 0 && f.rfind("Erase", 0) == 0) return PressNow(Press::MenuUp, "slot");
        return PressNow(Press::MenuRight, "slot");
    }
    if (v.menuPanel == "question") return PressNow(f == "No" ? Press::MenuEnter : Press::MenuRight, "question");
    // A page: its play button, however the page names it; the quit and link buttons are passed by.
    const bool away = f.find("Quit") != std::string::npos || f.find("Exit") != std::string::npos ||
                      f.find("Settings") != std::string::npos || f.find("Link") != std::string::npos ||
                      f == "Back";
    if (away) return PressNow(Press::MenuUp, "page");
    return PressNow(Press::MenuEnter, "page");
}

// ---- the level ------------------------------------------------------------------------------

void BotPlan::ReadSign(const BotView& v) {
    if (v.signAt.empty()) return;
    const SeenBuilding* b = v.Find(v.signAt);
    if (!b) return;
    const int price = SignPrice(v.signLine2);
    if (price > 0) m_prices[v.signAt] = {b->level, price};
}

int BotPlan::KnownPrice(const std::string& id, int level) const {
    auto it = m_prices.find(id);
    if (it != m_prices.end() && it->second.first == level) return it->second.second;
    return 6;  // not read yet: worth a look once a few coins are in hand
}

BotIntent BotPlan::Level(const BotView& v, double now) {
    m_now = now;
    // What holds the game first: a tutorial page, the pause menu or the book, the wheel.
    if (v.tutorialShown) return PressNow(Press::Exit, "tutorial");
    if (v.pauseShown || v.bookShown) return PressNow(Press::Exit, "panel");
    if (v.wheelWaiting) return PressNow(Press::Spin, "wheel");
    if (v.wheelShown || v.heroLocked) return {};
    ReadSign(v);
    if (v.betweenWaves != m_lastBetween) {  // a new phase: calls and training rounds anew
        m_calls[0] = m_calls[1] = 0;
        m_swept[0] = m_swept[1] = false;
    }
    m_lastBetween = v.betweenWaves;
    if (v.betweenWaves) {
        m_nextLeft = v.nextLeft;
        m_nextRight = v.nextRight;
    } else if (m_waveSeen != v.wave) {
        m_waveSeen = v.wave;
        m_waveLeft = m_nextLeft;
        m_waveRight = m_nextRight;
    }

    BotIntent i;
    if (!v.betweenWaves && Spear(v, i)) return i;
    if (!v.betweenWaves && Powers(v, i)) return i;
    // A long walk to a building is finished before the soldiers are seen to again.
    if (m_errand.walk && BuildNext(v, i) && i.walk && std::abs(i.toX - m_errand.toX) < 0.01f) return i;
    m_errand = {};
    if (Defence(v, i)) return i;
    if (Coins(v, 6.0f, i)) return i;
    if (TrainUnits(v, i)) return i;
    // Rich, the army is trained up before the next building; poor, the building comes first.
    if (v.gold >= 40 && UpgradeUnits(v, i)) return i;
    if (BuildNext(v, i)) return i;
    if (UpgradeUnits(v, i)) return i;
    if (Coins(v, 1e9f, i)) return i;
    if (v.betweenWaves) {
        if (v.countdown > 2) return PressNow(Press::Skip, "skip");
        return {};
    }
    // Nothing to do in a wave: wait at the side whose enemies are nearest the middle.
    float nearest = 1e9f;
    int side = 1;
    for (const SeenEnemy& e : v.enemies)
        if (std::abs(e.x - MIDDLE_X) < nearest) {
            nearest = std::abs(e.x - MIDDLE_X);
            side = LeftSide(e.x) ? 1 : 2;
        }
    const float post = Post(v, side);
    if (std::abs(v.heroX - post) > 1.5f) return WalkTo(post, "wait");
    return {};
}

bool BotPlan::Spear(const BotView& v, BotIntent& out) {
    if (v.spears <= 0 || m_now - m_lastSpear < 2.2) return false;  // a spear every two seconds at most
    const bool bossWave = v.wave % 10 == 0;
    const SeenEnemy* target = nullptr;
    for (const SeenEnemy& e : v.enemies) {
        if (bossWave && !e.boss) continue;  // a boss wave keeps its spears for the boss
        const float d = std::abs(e.x - v.heroX);
        if (d > 10.0f) continue;
        if (!target || d < std::abs(target->x - v.heroX)) target = &e;
    }
    if (!target) return false;
    const bool ahead = v.facingRight ? target->x > v.heroX + 0.5f : target->x < v.heroX - 0.5f;
    if (ahead) {
        m_lastSpear = m_now;
        out = PressNow(Press::Spear, "spear");
        return true;
    }
    // Turn towards it: a step its way.
    out = WalkTo(target->x > v.heroX ? v.heroX + 1.0f : v.heroX - 1.0f, "turn");
    return true;
}

bool BotPlan::Powers(const BotView& v, BotIntent& out) {
    if (!v.powerReady[0] && !v.powerReady[1] && !v.powerReady[2]) return false;
    bool boss = false;
    for (const SeenEnemy& e : v.enemies) boss = boss || e.boss;
    if (!boss && v.enemies.size() < 12) return false;  // kept for a big wave
    // The side where most of them press on a wall.
    int near[3] = {0, 0, 0};
    for (const SeenEnemy& e : v.enemies) {
        const int side = LeftSide(e.x) ? 1 : 2;
        if (std::abs(e.x - Post(v, side)) < 12.0f) near[side] += e.boss ? 6 : 1;
    }
    const int side = near[1] >= near[2] ? 1 : 2;
    if (near[side] < 4) return false;
    const float post = Post(v, side);
    if (std::abs(v.heroX - post) > REACH) {
        out = WalkTo(post, "power");
        return true;
    }
    const bool facingOut = side == 1 ? !v.facingRight : v.facingRight;
    if (!facingOut) {
        out = WalkTo(side == 1 ? post - 1.0f : post + 1.0f, "turn");
        return true;
    }
    const Press presses[3] = {Press::ArrowRain, Press::Warrior, Press::Eagles};
    for (int k = 0; k < 3; ++k)
        if (v.powerReady[size_t(k)]) {
            out = PressNow(presses[k], "power");
            return true;
        }
    return false;
}

// Soldiers and archers stand where the enemies come from, in the share of the wave each side gets.
bool BotPlan::Defence(const BotView& v, BotIntent& out) {
    int wl = v.betweenWaves ? v.nextLeft : m_waveLeft;
    int wr = v.betweenWaves ? v.nextRight : m_waveRight;
    if (!v.betweenWaves && wl + wr <= 0)  // the countdown of this wave was not seen: what is on the strip
        for (const SeenEnemy& e : v.enemies) ++(LeftSide(e.x) ? wl : wr);
    if (wl + wr <= 0) return false;
    for (int archer = 0; archer < 2; ++archer) {
        int left = 0, right = 0, roaming = 0, walking = 0;
        for (const SeenUnit& u : v.units) {
            if (u.archer != bool(archer)) continue;
            if (u.walking) ++walking;
            else if (!u.guarding) ++roaming;
            else if (LeftSide(u.x)) ++left;
            else ++right;
        }
        const int total = left + right + roaming;
        // Those on their way are left to arrive; a side that calls in vain gives up for this phase.
        if (total == 0 || walking > 0 || m_calls[archer] > total + walking + 2) continue;
        const int wantLeft = int(std::lround(double(total) * wl / double(wl + wr)));
        const int wantRight = total - wantLeft;
        int side = 0;
        // Roaming recruits are fetched a few at a time, or at once when a side is left bare.
        const bool bare = (wantLeft > 0 && left == 0) || (wantRight > 0 && right == 0);
        if (roaming >= 3 || (roaming > 0 && bare)) side = wantLeft - left >= wantRight - right ? 1 : 2;
        else if (wantLeft - left >= 2 || (wantLeft > 0 && left == 0)) side = 1;
        else if (wantRight - right >= 2 || (wantRight > 0 && right == 0)) side = 2;
        if (side == 0) continue;
        const float post = Post(v, side) + (archer ? (side == 1 ? 1.5f : -1.5f) : 0.0f);
        out = At(v, post, archer ? Press::CallArcher : Press::CallInfantry, "call");
        if (out.press != Press::None) ++m_calls[archer];
        return true;
    }
    return false;
}

bool BotPlan::Coins(const BotView& v, float within, BotIntent& out) {
    const float* best = nullptr;
    for (const float& c : v.coins) {
        if (m_skipCoinX.count(int(std::floor(c * 2))) > 0) continue;
        if (std::abs(c - v.heroX) > within) continue;
        if (!best || std::abs(c - v.heroX) < std::abs(*best - v.heroX)) best = &c;
    }
    if (!best) return false;
    // A coin the hero cannot reach (off the walkable strip) is given up after half a minute.
    const int key = int(std::floor(*best * 2));
    if (key != m_coinKey) {
        m_coinKey = key;
        m_coinSince = m_now;
    } else if (m_now - m_coinSince > 30.0) {
        m_skipCoinX.insert(key);
        return false;
    }
    out = WalkTo(*best, "coin");
    return true;
}

bool BotPlan::TrainUnits(const BotView& v, BotIntent& out) {
    const SeenBuilding* barracks = v.Find("barracks");
    const SeenBuilding* archery = v.Find("archery");
    const SeenBuilding* factory = v.Find("ballistaFactory");
    const int keep = WallDamaged(v) ? 1 : 0;  // a villager left free mends the walls
    int infantry = 0;
    for (const SeenUnit& u : v.units) infantry += u.archer ? 0 : 1;
    if (v.freeVillagers > keep) {
        const bool archersWanted = archery && archery->level > 0 && !archery->upgrading && v.archers < v.archersCap &&
                                   v.gold >= 3 && v.archers * 2 <= infantry;
        if (archersWanted) {
            out = At(v, archery->x, Press::Train, "archer");
            return true;
        }
        if (barracks && barracks->level > 0 && !barracks->upgrading && v.gold >= 2) {
            out = At(v, barracks->x, Press::Train, "soldier");
            return true;
        }
    }
    if (factory && factory->level > 0 && v.ballistas < 2 && v.gold >= 12) {
        out = At(v, factory->x, Press::Train, "ballista");
        return true;
    }
    return false;
}

bool BotPlan::BuildNext(const BotView& v, BotIntent& out) {
    int looked = 0;
    for (const BuildGoal& g : BuildOrder()) {
        const SeenBuilding* b = v.Find(g.id);
        if (!b || b->maxed || b->upgrading || b->level >= g.level) continue;
        if (g.id == "arena" && b->level < 1) continue;  // still being raised by the village
        if (++looked > 3) break;  // save up for the next few rather than buy far down the list
        const int price = KnownPrice(g.id, b->level);
        if (price > v.gold) continue;
        if (v.signAt == g.id) {
            const int shown = SignPrice(v.signLine2);
            if (shown < 0 || shown > v.gold) continue;  // read now: too dear for the purse
            out = PressNow(Press::Build, "build");
            return true;
        }
        out = WalkTo(b->x, "build");
        if (std::abs(b->x - v.heroX) > 15.0f) m_errand = out;
        return true;
    }
    return false;
}

// Units below what their building can train are trained up where they stand: the hero walks
// slowly through the group at a post, pressing Train as he enters each one's box.
bool BotPlan::UpgradeUnits(const BotView& v, BotIntent& out) {
    if (m_sweeping) {
        if (std::abs(v.heroX - m_sweepTo) > 0.2f && v.gold >= 3) {
            out = WalkTo(m_sweepTo, "upgrade");
            out.press = Press::Train;
            out.repeat = true;
            return true;
        }
        m_sweeping = false;
    }
    const SeenBuilding* barracks = v.Find("barracks");
    const SeenBuilding* archery = v.Find("archery");
    const int infantryTop = barracks ? barracks->level : 0;
    const bool archersTrainable = archery && archery->level >= 3;
    if (v.gold < 10) return false;
    for (int side = 1; side <= 2; ++side) {
        if (m_swept[side - 1]) continue;
        float lo = 1e9f, hi = -1e9f;
        for (const SeenUnit& u : v.units) {
            if (!u.guarding || LeftSide(u.x) != (side == 1)) continue;
            const bool trainable = u.archer ? archersTrainable && u.level == 1 : u.level < infantryTop;
            if (!trainable) continue;
            lo = std::min(lo, u.x);
            hi = std::max(hi, u.x);
        }
        if (lo > hi) continue;
        m_swept[side - 1] = true;
        // From the nearer end to the farther, starting a little outside the group.
        const bool fromLow = std::abs(v.heroX - lo) < std::abs(v.heroX - hi);
        const float start = fromLow ? lo - 1.0f : hi + 1.0f;
        m_sweepTo = fromLow ? hi + 1.0f : lo - 1.0f;
        if (std::abs(v.heroX - start) > 0.3f) {
            m_swept[side - 1] = false;  // not started yet: walk to its start first
            out = WalkTo(start, "upgrade");
            return true;
        }
        m_sweeping = true;
        out = WalkTo(m_sweepTo, "upgrade");
        out.press = Press::Train;
        out.repeat = true;
        return true;
    }
    return false;
}

}  // namespace game::bot
