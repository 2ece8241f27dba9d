#pragma once
// Every picture, animation clip and sound of the game, made once per run on first use and shared by
// all scenes. Lookups by name log a missing name once and return null, so a scene with a missing
// picture still runs.
#include <string_view>

#include "engine/audio/SoundBank.hpp"
#include "engine/gfx/Animation.hpp"
#include "engine/gfx/Text.hpp"
#include "game/art/ArtLibrary.hpp"

namespace game {

struct GameAssets {
    art::ArtLibrary art;
    engine::AnimationLibrary clips;
    engine::SoundBank sounds;
    engine::SpriteTagTable spriteTags;  // <sprite=0> is the gold coin
    engine::SpriteTagTable touchIcons;  // HudIcon ids to pictures
};

const GameAssets& Assets();
// For adding animation events while a scene is built (events belong to the behaviours, not the art).
engine::AnimationLibrary& MutableClips();

const engine::SpriteFrame* Sprite(std::string_view name);
const engine::AnimationClip* Clip(std::string_view name);
const engine::AudioClip* Sound(std::string_view name);

}  // namespace game
