#pragma once
// The intro: illustrated panels that tell how the story begins, one after the other with a line
// under each, over the intro's music. It runs once the logo hands over (ContinueWithIntro shows its
// object). A skip button shows after 4 s; skipping stops the intro's drums, and the theme plays on
// into the main menu. When the last panel has been shown the intro goes on to the main menu.
//
// Keys and pad: once the skip button shows it has the focus; Enter, Space, Escape or the pad's A,
// B or Start press it. Mouse and touch press it too.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class Button;
class ScreenText;
class SpriteRenderer;
}  // namespace engine

namespace game {

class IntroAudioC;

class IntroController final : public engine::Behaviour {
public:
    IntroAudioC* soundControl = nullptr;  // the surviving intro music player, found at creation
    engine::Button* skipButton = nullptr;  // hidden until ShowSkipButton

    // Set by the scene: the panels' pictures and the line under each (as many lines as panels).
    std::vector<engine::SpriteRenderer*> panels;
    std::vector<std::string> story;
    engine::ScreenText* caption = nullptr;
    float panelSeconds = 6.5f;   // how long each panel shows
    float fadeSeconds = 0.7f;    // the cross-fade into a panel
    float panDistance = 0.7f;    // world units each panel drifts while it shows (its spare width)
    double skipDelay = 4;        // seconds after the intro starts

    void OnCreate() override;
    void OnUpdate() override;
    void ContinueWithIntro();  // shows the intro's object: the intro starts
    void ShowSkipButton();     // called by name, skipDelay after the start
    void GoToMainMenuBtn();    // the skip button
    void GoToMainMenu();       // the end of the intro
    ENGINE_CALLS()

    int PanelShown() const { return m_panel; }
    double Length() const { return panelSeconds * double(panels.size()); }

private:
    engine::Routine Tell();
    int m_panel = -1;
    bool m_leaving = false;
};

}  // namespace game
