/*
 * Shows the in-game encyclopedia as a set of tabbed pages. SetPage is the one place that switches
 * pages: it resets the tab sprites, highlights one and activates the matching page object. No page
 * index is stored; PageShown finds it from which page object is active, and OnUpdate uses that to
 * step left or right. CancelPopUp hides the object and gives control and game time back.
 */
#include "game/frontend/EncyclopediaController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& EncyclopediaController::Calls() {
    static const auto table = engine::MakeCalls<EncyclopediaController>({
        {"SetPage", &EncyclopediaController::SetPage},
        {"CancelPopUp", &EncyclopediaController::CancelPopUp},
        {"PlayHighlightSound", &EncyclopediaController::PlayHighlightSound},
        {"AllButtonsBasic", &EncyclopediaController::AllButtonsBasic},
    });
    return table;
}

void EncyclopediaController::OnCreate() {
    if (!aud) aud = TryGet<engine::AudioSource>();
    soldiersBtnImage = soldiersBtn;
    buildingsBtnImage = buildingsBtn;
    DefenceBtnImage = DefenceBtn;
    InfoBtnImage = InfoBtn;
    controlsBtnImage = controlsBtn;
}

void EncyclopediaController::OnStart() { PlaySound(0); }

void EncyclopediaController::OnEnable() {
    // Remembered so that OnUpdate skips this frame; otherwise the key press that opened the pages
    // could close them at once.
    m_openedFrame = GetTime().FrameCount();
    SetPage(CONTROLS);
}

void EncyclopediaController::PlaySound(int index) {
    if (aud && index >= 0 && index < int(sounds.size())) aud->PlayOneShot(sounds[size_t(index)]);
}

// The order here is the page order, and the sprite lists and `pages` are indexed the same way, so
// all of them must change together.
engine::Panel* EncyclopediaController::TabImage(int page) const {
    engine::Panel* const images[PAGE_COUNT] = {soldiersBtnImage, buildingsBtnImage, DefenceBtnImage, InfoBtnImage,
                                               controlsBtnImage};
    return page >= 0 && page < PAGE_COUNT ? images[page] : nullptr;
}

// A tab with no entry in basicSprites keeps the sprite it has.
void EncyclopediaController::AllButtonsBasic() {
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (engine::Panel* tab = TabImage(i); tab && i < int(basicSprites.size())) tab->sprite = basicSprites[size_t(i)];
}

void EncyclopediaController::SetPage(int page) {
    // An index without a page changes nothing, so the current page and its highlight stay.
    if (page < 0 || page >= int(pages.size())) return;
    AllButtonsBasic();
    if (engine::Panel* tab = TabImage(page); tab && page < int(highlightedSprites.size()))
        tab->sprite = highlightedSprites[size_t(page)];
    // A click for every page in turn; they fall together into one.
    for (size_t i = 0; i < pages.size(); ++i) {
        PlaySound(1);
        if (pages[i]) pages[i]->SetActive(int(i) == page);
    }
}

void EncyclopediaController::OnUpdate() {
    if (!inputs || !inputs->pControls || GetTime().FrameCount() == m_openedFrame) return;
    const PlayerControls& c = *inputs->pControls;
    if (c.Encyclopedia.WentDown() || c.Exit.WentDown() || c.CallArcher.WentDown()) {
        CancelPopUp();
        return;
    }
    // Walking left or right leafs through the tabs.
    const int shown = PageShown();
    // No page is active, so there is nothing to step from.
    if (shown < 0) return;
    // Adding PAGE_COUNT before the remainder keeps the index from going negative: from page 0,
    // Left gives PAGE_COUNT - 1, the last tab.
    if (c.Left.WentDown()) SetPage((shown + PAGE_COUNT - 1) % PAGE_COUNT);
    else if (c.Right.WentDown()) SetPage((shown + 1) % PAGE_COUNT);
}

void EncyclopediaController::CancelPopUp() {
    PlaySound(0);
    Object().SetActive(false);
    if (inputs) inputs->paused = false;
    // With a game controller, restoring the time is left to it; without one the scale is simply
    // set to 1.
    if (gameController) {
        gameController->EnableTouchControls();
        gameController->NormalTime2();
    } else {
        GetEngine().GetTime().SetScale(1);
    }
}

void EncyclopediaController::PlayHighlightSound() { PlaySound(2); }

// Gives -1 while the encyclopedia is hidden, even though a page may still be marked active in
// itself. If several pages are active, the lowest index wins.
int EncyclopediaController::PageShown() const {
    if (!Object().ActiveInHierarchy()) return -1;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] && pages[i]->ActiveSelf()) return int(i);
    return -1;
}

}  // namespace game
