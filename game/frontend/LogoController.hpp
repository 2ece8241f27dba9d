#pragma once
// The first thing the game shows: the studio's crest and one of ten short sayings of the village,
// picked at random. The crest's animation calls ShowStages as it ends, which hands over to the
// intro and hides the logo.
#include <array>
#include <string>

#include "engine/core/Engine.hpp"

namespace engine {
class ScreenText;
}

namespace game {

class IntroController;

class LogoController final : public engine::Behaviour {
public:
    IntroController* introController = nullptr;  // continued with when the logo ends
    engine::GameObject* quoteC = nullptr;        // the object showing the saying
    engine::ScreenText* quoteRend = nullptr;     // its text, taken at creation from quoteC
    std::array<std::string, 10> quotes;          // the sayings, one of which is shown
    int quoteIndex = -1;                         // the one picked, 0..9

    void OnCreate() override;
    void ShowStages();  // called by name at the end of the logo's animation
    ENGINE_CALLS()
};

// The ten sayings the logo picks from.
const std::array<std::string, 10>& LogoQuotes();

}  // namespace game
