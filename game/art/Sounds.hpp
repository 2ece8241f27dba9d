#pragma once
// The game's sound effects, synthesised by name. Each seed gives a slightly different pitch (and
// noise), so a caller can build a few variants of an effect and pick one at random per play.
// Names: "coin", "build", "built", "refuse", "hit_wood", "hit_stone", "wall_collapse", "bow_shot",
// "spear_throw", "battle_cry", "enemy_death", "wheel_tick", "thunder", "footstep",
// "speed_toggle", "ui_highlight", "ui_click", "cast", "rain", "wind", "prize", "no_luck"; the bosses'
// "boss_arrival", "boss_roar", "boss_smash", "boss_grunt", "boss_death", "rock_fall", "rock_impact",
// "ice_crack", "magic_strike", "magic_blast", "heal_magic", "summon"; the wheel's "wheel_spin",
// "fanfare", "prize_gold", "prize_jackpot", "prize_sword", "prize_shield"; the arena's "crowd_cheer",
// "bark", "bite", "whimper", "dog_hurt", "rock_throw".
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.hpp"

namespace game::art {

const std::vector<std::string_view>& SoundNames();
// nullopt (and a logged error naming the sound) when the name is unknown. "rain" is a loop.
std::optional<engine::PcmBuffer> MakeSound(std::string_view name, std::uint32_t seed = 1);

}  // namespace game::art
