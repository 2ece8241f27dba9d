#pragma once
// Fills the engine's SoundBank with the game's sounds. Effects are synthesised at once under their
// own names ("coin", "hit_wood", ...; with variants > 1 also "coin/2", "coin/3", ... made with other
// seeds, for effects picked at random per play). Music tracks are added lazily as "music/<track>"
// ("music/menu", "music/level0", ...) with their exact loop length, rendered on first play or by
// SoundBank::RenderLazyInBackground, because rendering all of them takes over half a second.
#include "engine/audio/SoundBank.hpp"

namespace game::art {

// Which effects AddGameSounds makes: all, the ones the first scene can play (the buttons'), or the rest.
enum class SoundPart { All, FirstScene, Rest };
// The effects are synthesised on up to `threads` threads and added in a fixed order: the same bank
// whatever the threads' timing.
void AddGameSounds(engine::SoundBank& bank, int variants = 1, SoundPart which = SoundPart::All, int threads = 1);
void AddGameMusic(engine::SoundBank& bank);

}  // namespace game::art
