#pragma once
// What the bot sees of the game: the numbers the head-up display shows, the signs and pictures of
// the buildings, the figures on the strip and which panel is open. Nothing here is hidden from a
// player; the bot decides from this alone.
#include <array>
#include <string>
#include <vector>

namespace game::bot {

struct SeenBuilding {
    std::string id;    // "wall1", "tower2", "house4", "barracks", ...: the bot's own name of the slot
    int level = 0;     // the picture shows the level
    bool maxed = false;
    bool upgrading = false;  // scaffolding up
    float x = 0;
    float health = -1, fullHealth = -1;  // walls: the health bar
};

struct SeenEnemy {
    float x = 0;
    float health = 0;
    bool boss = false;
};

struct SeenUnit {
    bool archer = false;   // infantry otherwise (ballistas and gladiators are not listed)
    int level = 1;
    float x = 0;
    bool guarding = false;  // standing at a post (or fighting there), not roaming
    bool walking = false;   // on its way to the post it was called to
};

struct BotView {
    std::string scene;

    // On the pages around the level: the open panel and the focused button, as the menus show them.
    std::string menuPanel, menuFocus;
    std::array<std::string, 3> slotLooks{};  // the save-slot screen: "empty", "saved", "damaged"

    // In the level.
    bool inLevel = false;
    int gold = 0, life = 0, income = 0, wave = 0, spears = 0;
    bool betweenWaves = true;
    float countdown = -1;  // seconds shown before the next wave, -1 during one
    int nextLeft = 0, nextRight = 0;
    float heroX = 0;
    bool facingRight = true;
    bool heroLocked = false;  // a panel holds the hero
    bool tutorialShown = false, wheelShown = false, wheelWaiting = false, pauseShown = false, bookShown = false;
    std::array<bool, 3> powerReady{};  // arrow rain, warrior, eagles: their buttons lit
    int freeVillagers = 0;
    int archersCap = 0;  // the archers counter's "n/max"
    int archers = 0;
    int ballistas = 0;

    std::vector<SeenBuilding> buildings;
    // The sign of the building the hero stands at ("" when none): its id and its two lines.
    std::string signAt, signTitle, signLine2;

    std::vector<SeenEnemy> enemies;
    std::vector<float> coins;  // coins lying on the ground
    std::vector<SeenUnit> units;

    const SeenBuilding* Find(const std::string& id) const {
        for (const SeenBuilding& b : buildings)
            if (b.id == id) return &b;
        return nullptr;
    }
};

}  // namespace game::bot
