#pragma once
// Draws one sprite at its object's position (the sprite's pivot sits there), rotated and scaled with
// the object; a negative x scale mirrors it. Headless there is no drawing, but the state is the same.
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Atlas.hpp"
#include "engine/gfx/Material.hpp"

namespace engine {

class SpriteRenderer final : public Behaviour {
public:
    const SpriteFrame* sprite = nullptr;  // a frame of the engine's atlas; null draws nothing
    Color color{1, 1, 1, 1};              // tint, multiplied with the sprite's pixels
    int order = 0;                        // higher draws later (in front); ties: lower depth z in front, then creation order
    bool flipX = false;                   // mirrors without touching the transform
    bool flipY = false;                   // upside down, about the pivot
    // Shared colour properties; its tint (see Material) multiplies `color`. May be null.
    std::shared_ptr<Material> material;

    void SetSprite(const SpriteFrame* frame) { sprite = frame; }
    void SetAlpha(float a) { color.a = a; }
    // A hidden renderer keeps its state; Enabled() is the same switch.
    void SetVisible(bool visible) { SetEnabled(visible); }
    bool IsVisible() const { return IsActiveAndEnabled() && sprite != nullptr; }
    // The tint the renderer draws with: `color` times the material's tint.
    Color EffectiveColor() const { return material ? Multiply(color, material->Tint()) : color; }
};

}  // namespace engine
