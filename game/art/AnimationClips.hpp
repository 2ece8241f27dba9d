#pragma once
// The art's animations as engine clips: one AnimationClip per animation of the ArtLibrary, under the
// same name ("hero/walk"), its frames pointing into the library's atlas (which must outlive the clips).
// Events are not part of the art: the game code that owns a behaviour adds them, e.g.
// `clips.FindMutable("hero/throw")->AddKeyFrameEvent("TrowSpear")`.
#include "engine/gfx/Animation.hpp"
#include "game/art/ArtLibrary.hpp"

namespace game::art {

// Adds every animation of `art` to `out`. A frame name missing from the atlas is logged and left out.
void AddAnimationClips(const ArtLibrary& art, engine::AnimationLibrary& out);

}  // namespace game::art
