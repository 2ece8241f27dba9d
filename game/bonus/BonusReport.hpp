#pragma once
// The state report's `bonuses` and `wheel` entries.
#include <nlohmann/json.hpp>

namespace game {
class GAMEController;
// Every multiplier and level of the kingdom, and which slots of the bonus panel are lit and owned.
nlohmann::json BonusesReport(const GAMEController& gc);
// The fortune wheel: shown, spinning, its sector and prize (of the last spin), its turn.
nlohmann::json WheelReport(const GAMEController& gc);
}  // namespace game
