#pragma once
// The texts a save slot's card shows, and the level a saved game continues in.
#include <string>

#include "game/save/GameData.hpp"

namespace game {

// Life in percent of 1000, whole, halves to even ("12 %" for 125, "38 %" for 375).
std::string LifePercentText(float life);
// Gold as the record's default number text (whole numbers without decimals).
std::string CoinsText(float coins);
// The played time's hours (without whole days) and minutes, "hh:mm".
std::string PlayedTimeText(TimeSpanTicks played);
// The last save as stored, with anything the pixel font cannot draw (or that would open a picture
// tag) as "?", and at most two short lines' worth of it.
std::string LastSaveText(const std::string& stored);

// The winter village beyond wave 58, the summer one up to it.
const char* ContinueScene(int wave);

}  // namespace game
