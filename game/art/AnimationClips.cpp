/*
 * Resolves each animation's frame names to sprite pointers in a single pass, then moves the
 * finished clip into the engine's library.
 */
#include "game/art/AnimationClips.hpp"

#include "engine/core/Log.hpp"

namespace game::art {

void AddAnimationClips(const ArtLibrary& art, engine::AnimationLibrary& out) {
    for (const auto& [name, anim] : art.animations) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.fps = anim.fps;
        clip.loop = anim.loop;
        for (const std::string& frameName : anim.frames) {
            const engine::SpriteFrame* frame = art.FindSprite(frameName);
            if (!frame) {
                engine::LogError("animation " + name + ": no sprite " + frameName + " in the atlas");
                continue;
            }
            clip.frames.push_back(frame);
        }
        // Checked after the loop because skipped frames shorten the clip: with three frames kept,
        // 2 stays and 3 becomes -1.
        clip.keyFrame = anim.keyFrame < clip.FrameCount() ? anim.keyFrame : -1;
        out.Add(std::move(clip));
    }
}

}  // namespace game::art
