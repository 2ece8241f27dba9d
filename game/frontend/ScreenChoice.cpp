/*
 * Turns a press into a scene change or the end of the game. OnUpdate maps keys and pad buttons to
 * Forward and Back, which the call table also offers by name, and m_leaving blocks both once a way
 * out is taken. With a quit popup, Back stops the clock and asks; the callbacks set in OnStart
 * then quit, or start the clock again.
 */
#include "game/frontend/ScreenChoice.hpp"

#include "engine/audio/MusicPlayer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/ConfirmPopup.hpp"

namespace game {

namespace {
using engine::ControlPath;
using engine::Key;
using engine::PadControl;
}  // namespace

const engine::CallTable& ScreenChoice::Calls() {
    static const auto table =
        engine::MakeCalls<ScreenChoice>({{"Forward", &ScreenChoice::Forward}, {"Back", &ScreenChoice::Back}});
    return table;
}

void ScreenChoice::OnCreate() {
    // A level left in fast-forward or paused must not carry its speed into the next one.
    GetEngine().GetTime().SetScale(1);
}

void ScreenChoice::OnStart() {
    if (music && track) music->Play(track);
    if (quitPopup) {
        quitPopup->onYes = [this] {
            if (!m_leaving) GetEngine().Quit();
            m_leaving = true;
        };
        // The page stood still behind the question.
        quitPopup->onNo = [this] { GetEngine().GetTime().SetScale(1); };
        if (forwardButton) quitPopup->focusAfterNo = forwardButton->GetHandle();
    }
}

void ScreenChoice::OnUpdate() {
    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input || (quitPopup && quitPopup->Busy())) return;  // the question has the keys
    if (input->AnyWentDown({ControlPath::Of(Key::Enter), ControlPath::Of(Key::NumpadEnter),
                             ControlPath::Of(Key::Space), ControlPath::Of(PadControl::ButtonSouth),
                             ControlPath::Of(PadControl::Start)}))
        Forward();
    else if (input->AnyWentDown({ControlPath::Of(Key::Escape), ControlPath::Of(PadControl::ButtonEast)}))
        Back();
}

void ScreenChoice::Forward() { Leave(forwardScene); }

void ScreenChoice::Back() {
    if (backQuits) {
        if (quitPopup) {
            // The call table can reach Back without the Busy test of OnUpdate, so an open question
            // is checked for here too.
            if (m_leaving || quitPopup->IsOpen()) return;
            GetEngine().GetTime().SetScale(0);
            quitPopup->Open();
            return;
        }
        if (!m_leaving) GetEngine().Quit();
        m_leaving = true;
        return;
    }
    if (!backScene.empty()) Leave(backScene);
}

void ScreenChoice::Leave(const std::string& scene) {
    if (m_leaving || scene.empty()) return;
    // Takes the result of LoadScene: a load that returns false leaves the page usable for another
    // try.
    m_leaving = GetEngine().LoadScene(scene);
}

}  // namespace game
