/*
 * Puts a random saying on the logo as it is created, then hands the screen to the intro when
 * ShowStages is called by name through the call table. The pick comes from the quotes member, not
 * straight from LogoQuotes(). The member therefore has to be filled before creation, or the line
 * stays blank.
 */
#include "game/frontend/LogoController.hpp"

#include "engine/gfx/Ui.hpp"
#include "game/frontend/IntroController.hpp"

namespace game {

const engine::CallTable& LogoController::Calls() {
    static const auto table = engine::MakeCalls<LogoController>({{"ShowStages", &LogoController::ShowStages}});
    return table;
}

const std::array<std::string, 10>& LogoQuotes() {
    static const std::array<std::string, 10> quotes = {
        "\"A wall is only as strong as the hands that mend it.\"",
        "\"Gold in the chest is good. Gold in the walls is better.\"",
        "\"The raiders count their axes. We count our friends.\"",
        "\"Every spear thrown is a spear to pick up again.\"",
        "\"Keep the emperor fed and the towers manned.\"",
        "\"One more wave. There is always one more wave.\"",
        "\"Light the towers, ring the bell, and hold.\"",
        "\"A farmer today, a soldier tomorrow, a legend by wave one hundred.\"",
        "\"The valley is small, but it is ours.\"",
        "\"Build before the drums, not after.\"",
    };
    return quotes;
}

void LogoController::OnCreate() {
    if (quoteC && !quoteRend) quoteRend = quoteC->TryGet<engine::ScreenText>();
    // The upper bound is exclusive: with ten sayings the index runs from 0 to 9, so it can index
    // the array unchecked.
    quoteIndex = GetRandom().Range(0, int(quotes.size()));
    if (quoteRend) quoteRend->text = quotes[size_t(quoteIndex)];
}

void LogoController::ShowStages() {
    if (introController) introController->ContinueWithIntro();
    Object().SetActive(false);
}

}  // namespace game
