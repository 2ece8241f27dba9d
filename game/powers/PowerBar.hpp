#pragma once
// The three power medallions of the head-up display, under the counters at the top left, for
// keyboard and pad players (the touch buttons show the same on phones). Each frame it reads the
// level controller: a locked power is a faint grey medallion, a ready one full colour with its
// key, one waiting for its wave greyed with the waves left on it.
#include <array>

#include "engine/core/Engine.hpp"

namespace engine {
class Panel;
class ScreenText;
struct SpriteFrame;
}  // namespace engine

namespace game {

class GAMEController;

class PowerBar final : public engine::Behaviour {
public:
    enum class Look { Locked, Ready, Waiting };
    struct Slot {
        engine::Panel* medallion = nullptr;
        engine::ScreenText* key = nullptr;   // "1", "2", "3": shown while ready
        engine::ScreenText* wait = nullptr;  // the waves left while waiting
        const engine::SpriteFrame* ready = nullptr;
        const engine::SpriteFrame* off = nullptr;
    };
    GAMEController* gc = nullptr;
    std::array<Slot, 3> slots;  // arrow rain, summoned warrior, eagles

    void OnUpdate() override;
    Look LookOf(int power) const;
};

}  // namespace game
