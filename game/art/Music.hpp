#pragma once
// The game's music, composed as step patterns and rendered to seamless loops. Track names:
// "menu", "level0" ... "level3" (the ordinary level tracks), "boss0" (boss waves before 60),
// "boss1" (from 60 on), "intro" with "intro2" (its drums, in step with it), "cutscene1" ... "cutscene4" (one a story), "gameover". Rendering a track takes a few tens of
// milliseconds, so render them lazily (when first played) or on a loading thread, not all at
// start-up. Adding a track: write a function returning an engine::Song and list it in Music.cpp.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/Sequencer.hpp"

namespace game::art {

const std::vector<std::string_view>& MusicNames();
// The composition; nullopt (and a logged error) when the name is unknown.
std::optional<engine::Song> MusicSong(std::string_view name);
// The rendered loop (mono 16-bit, 44100 Hz); its last sample flows into its first.
std::optional<engine::PcmBuffer> RenderMusic(std::string_view name);

}  // namespace game::art
