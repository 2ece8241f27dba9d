#pragma once
// The encyclopedia: a book of five tabbed pages over the stopped game (0 soldiers, 1 buildings,
// 2 defence, 3 info, 4 controls). It always opens at the controls page, which lists every action
// with the keys and pad buttons bound to it now. The Encyclopedia, Exit or Call Archer action
// closes it, and the game goes on at normal speed, also when it ran fast before.
//
// The book object is `encyclopedia` of the level controller; the hero opens it (paused, touch
// controls off) through the level controller's ShowEncyclopedia.
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Atlas.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Panel;
}  // namespace engine

namespace game {

class GAMEController;
class PlayerControl;

class EncyclopediaController final : public engine::Behaviour {
public:
    static constexpr int SOLDIERS = 0, BUILDINGS = 1, DEFENCE = 2, INFO = 3, CONTROLS = 4, PAGE_COUNT = 5;

    std::vector<engine::GameObject*> pages;  // five, in tab order
    engine::Button* soldiersBtn = nullptr;
    engine::Button* buildingsBtn = nullptr;
    engine::Button* DefenceBtn = nullptr;
    engine::Button* InfoBtn = nullptr;
    engine::Button* controlsBtn = nullptr;
    PlayerControl* inputs = nullptr;
    GAMEController* gameController = nullptr;
    engine::AudioSource* aud = nullptr;  // taken at creation when not set
    std::vector<const engine::AudioClip*> sounds;  // [0] open/close, [1] page, [2] highlight
    std::vector<const engine::SpriteFrame*> basicSprites;        // the five tabs' normal looks
    std::vector<const engine::SpriteFrame*> highlightedSprites;  // the five tabs' selected looks
    // The tabs' pictures, taken from the tab buttons at creation.
    engine::Panel* soldiersBtnImage = nullptr;
    engine::Panel* buildingsBtnImage = nullptr;
    engine::Panel* DefenceBtnImage = nullptr;
    engine::Panel* InfoBtnImage = nullptr;
    engine::Panel* controlsBtnImage = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    void SetPage(int page);  // also by name, from the tabs
    void CancelPopUp();
    void PlayHighlightSound();
    void AllButtonsBasic();
    // The page shown, or -1 while the book is closed.
    int PageShown() const;
    ENGINE_CALLS()

private:
    void PlaySound(int index);
    engine::Panel* TabImage(int page) const;
    long long m_openedFrame = -1;  // the key that opened the book must not close it in the same frame
};

}  // namespace game
