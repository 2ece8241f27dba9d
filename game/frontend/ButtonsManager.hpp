#pragma once
// The main menu ("MainMenu"): Play leads to the save-slot screen, Quit asks first in a popup that
// stops the menu (time scale 0) while it stands, and three small buttons open the studio's pages in
// the system's browser. Moving the focus or the mouse onto a button plays the highlight sound, but
// never while the quit popup is open; a press plays the click.
//
// Keys and pad: Up and Down (arrows, W/S, d-pad, stick; Left and Right too) move the focus through
// the buttons, Enter, Space or the pad's A or Start press the focused one, Escape or the pad's B
// open the quit popup. The popup has the keys to itself while it is open (ConfirmPopup).
#include <array>
#include <functional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ConfirmPopup;
class SettingsPanel;

// The studio's pages the menu links to.
inline constexpr const char* STUDIO_NEWS_PAGE = "https://holdthevillage.example/news";
inline constexpr const char* STUDIO_COMMUNITY_PAGE = "https://holdthevillage.example/community";
inline constexpr const char* STUDIO_SITE = "https://holdthevillage.example/";

class ButtonsManager final : public engine::Behaviour {
public:
    engine::AudioSource* aud = nullptr;  // menu sounds, taken before the first update when not set
    ConfirmPopup* quitPopup = nullptr;
    int qualityInd = 4;                  // not read
    bool isPopupOpened = false;          // the quit popup is open (the highlight sound is silent)
    std::array<const engine::AudioClip*, 2> sounds{};  // [0] highlight, [1] click
    engine::UiSystem m_EventSystem;      // the keyboard and pad focus
    engine::Button* startBtn = nullptr;  // focused when the menu opens and when the popup closes
    engine::Button* quitYesBtn = nullptr;  // focused when the popup opens
    engine::Button* confirmSettingsBtn = nullptr;  // not read
    SettingsPanel* settingsPanel = nullptr;  // while it is open it has the keys

    // Where the link buttons lead, and how a page is opened (the engine's safe opener; tests swap it).
    std::string facebookPage = STUDIO_NEWS_PAGE;
    std::string twitterPage = STUDIO_COMMUNITY_PAGE;
    std::string sitePage = STUDIO_SITE;
    std::function<bool(const std::string&)> openPage;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void NewGameBtn(const std::string& levelk);  // the argument is not used
    void QuitGameBtn();
    void QuitGame();
    void CancelPopup();
    void PlayHighlightSound();
    void OpenFacebookPage();
    void OpenTwitterPage();
    void OpenSitePage();
    void ToLoadLevelScene();
    void PlaySound(int index);
    ENGINE_CALLS()

    engine::Button* FocusedButton() { return m_EventSystem.Focused(GetScene()); }

private:
    void Focus(engine::Button* button);
    void OpenLink(const std::string& address);
    void Leave(const char* scene);
    engine::Handle<engine::Behaviour> m_hovered;  // the button the mouse was last over
    bool m_leaving = false;
};

}  // namespace game
