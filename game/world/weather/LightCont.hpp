#pragma once
// One lightning strike: the bolt object plays its strike animation when it is shown and hides
// itself at the end of it (HideLight, called by the animation). While it shows, the whole picture
// flashes pale through `flash`.
#include "engine/core/Engine.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class LightCont final : public engine::Behaviour {
public:
    engine::Handle<engine::SpriteRenderer> flash;  // the screen-wide flash, the storm's; gone: no flash
    float flashAlpha = 0.55f;                 // at the strike's first frame, fading to nothing

    void HideLight();
    void Glow(float t);  // the strike's pose: t 0..1 through the animation
    void OnDisable() override;
    ENGINE_CALLS()
};

}  // namespace game
