#pragma once
// The motions every person of the kingdom shares, built on the gear composer (PeopleParts.hpp): a
// character is a look, a standing frame, gear drawn per frame and how the arms swing while walking;
// from that come the idle breathing, the walk cycle, the flinch and the fall.
#include <functional>
#include <string>
#include <vector>

#include "game/art/PeopleParts.hpp"

namespace game::art {
class ArtBuilder;
}

namespace game::art::people {

// What a character holds in a frame, on top of the rig's pose.
struct Held {
    float weapon = 30;     // degrees from up, + forward
    bool dropped = false;  // the weapon has left the hands (dying)
    float draw = 0;        // a bow's draw, 0..1
    bool nocked = false;   // an arrow on the string
};

struct Frame {
    Pose pose;
    Held held;
};

struct Character {
    FigureLook look;
    Canvas canvas;
    Frame stand;
    std::function<void(Image& back, Image& front, const Joints& j, const Held& h)> gear;
    std::function<void(Image& img, const Joints& j, const Held& h)> light;  // after the outlines (may be empty)
    FixFn fix;                                                              // may be empty
    std::function<void(Image& layer, Vec2 at)> lyingWeapon;  // on the ground beside the fallen (may be empty)
    std::function<void(Pose& p, Held& h, float swing)> walkArms;  // swing -1..1 over the cycle (may be empty)
    // The character's own deed (attack, shot, hammer stroke, healing) and the frame that carries it.
    std::function<std::vector<Frame>(const Frame& stand)> action;
    int actionKey = 1;
};

Image Draw(const Character& k, const Frame& f);
// Four frames of breathing (a 1-px bob).
std::vector<Image> Idle(const Character& k);
// Six frames of the walk cycle.
std::vector<Image> Walk(const Character& k);
// Two frames: the flinch and the recovery.
std::vector<Image> Hurt(const Character& k);
// Five frames: staggers, drops to the knees, falls back and lies still.
std::vector<Image> Death(const Character& k);
// The action's frames drawn.
std::vector<Image> Action(const Character& k);
// Bare head, the kingdom's skin and hair, no cape.
FigureLook BaseLook();

// Adds a fighting character's animations, pivots at the canvas's bottom middle: "<name>/idle",
// "<name>/walk", "<name>/<deed>" (the action, played once at `deedFps`, its key frame marked),
// "<name>/hurt" and "<name>/death".
void AddFighterFrames(ArtBuilder& out, const std::string& name, const Character& k, const std::string& deed = "attack",
                      float deedFps = 8);

}  // namespace game::art::people

namespace game::art {
// Parts of AddPeopleArt, one a file: archers and the ballista, villagers and healers.
void AddArcherArt(ArtBuilder& out);
void AddVillagerArt(ArtBuilder& out);
}  // namespace game::art
