#pragma once
// The story told between the story waves: a few illustrated panels, one after another, each with
// a short caption, under the cutscene's own music. A panel holds for a while and gives way to the
// next by itself (a short fade to black in between); the player moves on at once with Enter, Space
// or the pad's A, skips the rest with Escape or the pad's B, or goes to the main menu with M or the
// pad's Y. The buttons on the screen do the same for the mouse and touch.
//
// Leaving for the level shows the loading screen first and loads it 0.4 s later: the winter
// village after the third story, the summer one after the others. The level continues from the
// slot's save. The last panel of a story stays until the player moves on.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class MusicPlayer;
class Panel;
class ScreenText;
}  // namespace engine

namespace game {

class CutsceneManager final : public engine::Behaviour {
public:
    static constexpr double LOAD_DELAY = 0.4;   // seconds of the loading screen before the level loads
    static constexpr double FADE_SECONDS = 0.35;  // each half of the fade between two panels

    engine::MusicPlayer* aud = nullptr;   // the cutscene's music, on this object's audio source
    engine::AudioSource* aud2 = nullptr;  // the same source: single sounds over the music
    bool skipAvailable = true;            // false once the way out has been taken
    std::vector<const engine::AudioClip*> sounds;  // [0] played by PlaySoundInd (the turn of a page)
    engine::GameObject* loadingScreen = nullptr;
    int cutsceneNum = 1;  // 1 to 4: the story after wave 10, 30, 60 or 100

    // One illustrated panel: its picture (an object shown while it is the current panel), its
    // caption and how long it holds before the next comes by itself.
    struct StoryPanel {
        engine::GameObject* picture = nullptr;
        std::string caption;
        double seconds = 7;
    };
    const engine::AudioClip* music = nullptr;  // what PlaySound plays on `aud`
    std::vector<StoryPanel> panels;
    engine::ScreenText* caption = nullptr;    // shows the current panel's caption
    engine::ScreenText* pageCount = nullptr;  // "2 / 4"
    engine::Panel* fade = nullptr;            // the black cover of the fade between panels
    engine::Button* nextButton = nullptr;     // "Next", on the last panel "Continue"
    engine::Button* skipButton = nullptr;     // hidden on the last panel
    engine::Button* menuButton = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void PlaySound();
    // Plays the first clip of `sounds` once on `aud2`, whatever the index.
    void PlaySoundInd(int index);
    // The loading screen, then the level 0.4 s later (by the delayed call "LoadLevelAsync").
    void LoadGame();
    void LoadLevelAsync();
    void GoToMainMenu();
    // The player's "next": the next panel, or on the last one the level.
    void NextPanel();

    int Panel() const { return m_panel; }
    int PanelCount() const { return int(panels.size()); }
    bool Leaving() const { return m_leaving; }
    // The level this story continues in.
    const char* LevelScene() const { return cutsceneNum == 3 ? "LevelWinter" : "Level"; }
    ENGINE_CALLS()

private:
    void ShowPanel(int index);
    void UpdateFade(double dt);
    void UpdateButtons();

    int m_panel = -1;
    int m_pending = -1;       // the panel the running fade leads to, or -1
    double m_held = 0;        // seconds the current panel has been shown
    double m_fadeTime = 0;    // seconds into the running fade
    bool m_leaving = false;
};

}  // namespace game
