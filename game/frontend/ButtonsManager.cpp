#include "game/frontend/ButtonsManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Platform.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/frontend/MenuKeys.hpp"
#include "game/frontend/SettingsPanel.hpp"

namespace game {

const engine::CallTable& ButtonsManager::Calls() {
    static const auto table = engine::MakeCalls<ButtonsManager>({
        {"NewGameBtn", &ButtonsManager::NewGameBtn},
        {"QuitGameBtn", &ButtonsManager::QuitGameBtn},
        {"QuitGame", &ButtonsManager::QuitGame},
        {"CancelPopup", &ButtonsManager::CancelPopup},
        {"PlayHighlightSound", &ButtonsManager::PlayHighlightSound},
        {"OpenFacebookPage", &ButtonsManager::OpenFacebookPage},
        {"OpenTwitterPage", &ButtonsManager::OpenTwitterPage},
        {"OpenSitePage", &ButtonsManager::OpenSitePage},
        {"ToLoadLevelScene", &ButtonsManager::ToLoadLevelScene},
        {"PlaySound", &ButtonsManager::PlaySound},
    });
    return table;
}

void ButtonsManager::OnCreate() {
    if (!aud) aud = TryGet<engine::AudioSource>();
    if (!openPage) openPage = [](const std::string& url) { return engine::OpenWebPage(url); };
    // A level left paused or in fast-forward must not carry its speed into the menu.
    GetEngine().GetTime().SetScale(1);
}

void ButtonsManager::OnStart() {
    if (quitPopup) {
        quitPopup->focusYes = true;
        quitPopup->onYes = [this] { QuitGame(); };
        quitPopup->onNo = [this] { CancelPopup(); };
        if (startBtn) quitPopup->focusAfterNo = startBtn->GetHandle();
    }
    Focus(startBtn);
}

void ButtonsManager::OnUpdate() {
    // The mouse coming onto a button announces it, as moving the focus there does.
    if (menu::MouseCameOnButton(GetScene(), m_hovered)) PlayHighlightSound();

    const engine::InputSystem* input = GetEngine().Service<engine::InputSystem>();
    if (!input || m_leaving || (quitPopup && quitPopup->Busy())) return;  // the popup has the keys
    if (settingsPanel && settingsPanel->Busy()) return;  // so has the settings screen
    const menu::Keys keys = menu::ReadKeys(*input);
    if (keys.back) {
        QuitGameBtn();
    } else if (keys.press) {
        if (!m_EventSystem.Activate(GetScene())) Focus(startBtn);
    } else {
        const bool next = keys.next(), prev = !next && keys.prev();
        if (next || prev) {
            const engine::Button* before = FocusedButton();
            if (next) m_EventSystem.FocusNext(GetScene());
            else m_EventSystem.FocusPrev(GetScene());
            if (FocusedButton() != before) PlayHighlightSound();
        }
    }
}

void ButtonsManager::NewGameBtn(const std::string&) {
    if (m_leaving) return;
    PlaySound(1);
    Leave("LoadLevel");
}

void ButtonsManager::QuitGameBtn() {
    if (m_leaving || isPopupOpened) return;
    PlaySound(1);
    isPopupOpened = true;
    if (quitPopup) quitPopup->Open();
    Focus(quitYesBtn);
    GetEngine().GetTime().SetScale(0);
}

void ButtonsManager::QuitGame() {
    if (m_leaving) return;
    m_leaving = true;
    GetEngine().Quit();
}

void ButtonsManager::CancelPopup() {
    if (!isPopupOpened) return;
    PlaySound(1);
    isPopupOpened = false;
    // Closing the popup from here answers it No; its answer comes back here and finds it closed.
    if (quitPopup && quitPopup->IsOpen()) quitPopup->No();
    GetEngine().GetTime().SetScale(1);
    Focus(startBtn);  // a start button that is gone leaves the focus empty
}

void ButtonsManager::PlayHighlightSound() {
    if (!isPopupOpened) PlaySound(0);
}

void ButtonsManager::OpenFacebookPage() { OpenLink(facebookPage); }
void ButtonsManager::OpenTwitterPage() { OpenLink(twitterPage); }
void ButtonsManager::OpenSitePage() { OpenLink(sitePage); }

void ButtonsManager::OpenLink(const std::string& address) {
    PlayHighlightSound();
    // The opener refuses anything but a plain http(s) address and never goes through a shell.
    if (openPage && !openPage(address)) engine::LogInfo("main menu: the page " + address + " was not opened");
}

void ButtonsManager::ToLoadLevelScene() { Leave("LoadLevel"); }

void ButtonsManager::PlaySound(int index) {
    if (!aud || index < 0 || index >= int(sounds.size()) || !sounds[size_t(index)]) return;
    // One-shots, so a click does not cut the highlight before it.
    aud->PlayOneShot(sounds[size_t(index)]);
}

void ButtonsManager::Focus(engine::Button* button) { m_EventSystem.SetFocus(GetScene(), button); }

void ButtonsManager::Leave(const char* scene) {
    if (m_leaving) return;
    m_leaving = GetEngine().LoadScene(scene);
    if (!m_leaving) engine::LogError(std::string("main menu: cannot load scene ") + scene);
}

}  // namespace game
