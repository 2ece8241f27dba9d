#pragma once
// What the tutorial pages and the encyclopedia say and show. Texts name actions as {Build},
// {key:Left}, {pad:Left} (game/frontend/BindingText.hpp): they are filled with the bindings in use.
#include <vector>

namespace game {

// A picture standing on the page's ground line: `x` the middle, `bottom` the feet, in reference
// pixels from the picture area's top-left; `scale` reference pixels a sprite pixel.
struct BookPicture {
    const char* sprite;
    float x, bottom, scale;
};

struct TutorialPageText {
    const char* title;
    const char* body;
    std::vector<BookPicture> pictures;
};

struct BookEntry {
    const char* sprite;
    const char* name;
    const char* text;
};

struct EncyclopediaPageText {
    const char* tab;    // the tab's label
    const char* title;
    std::vector<BookEntry> entries;  // the controls page lists the actions instead
    float pictureWidth = 84;         // reference pixels of each entry's picture, left of its text
};

// Index 0 to 10, as TutorialsController shows them.
const std::vector<TutorialPageText>& TutorialPageTexts();
// Index 0 to 4: soldiers, buildings, defence, info, controls.
const std::vector<EncyclopediaPageText>& EncyclopediaPageTexts();

// The controls page's rows: what the action does and the action's field in PlayerControls.
struct ControlRow {
    const char* what;
    const char* field;
};
const std::vector<ControlRow>& ControlRows();

}  // namespace game
