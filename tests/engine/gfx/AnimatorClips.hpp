#pragma once
// Clips for the animator tests: frames that stand in for the atlas's (the animator only passes the
// pointers on) and a clip made of the first few of them.

#include <string>
#include <utility>

#include "engine/gfx/Animation.hpp"

namespace test {

inline engine::SpriteFrame g_frames[8];

inline engine::AnimationClip MakeClip(std::string name, int frames, float fps, bool loop) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    for (int i = 0; i < frames; ++i) clip.frames.push_back(&g_frames[i]);
    clip.fps = fps;
    clip.loop = loop;
    return clip;
}

}  // namespace test
