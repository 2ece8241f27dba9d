// Every text a scene shows, hidden panels included, is drawn with letters of the game's own font:
// a character it lacks would show as a box.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gfx/Ui.hpp"
#include "game/scenes/Assets.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

void EachText(engine::GameObject& object, const std::function<void(const engine::ScreenText&)>& f) {
    if (const auto* text = object.TryGet<engine::ScreenText>()) f(*text);
    for (engine::GameObject* child : object.Children()) EachText(*child, f);
}

TEST(SceneTextGlyphs, EveryCharacterOfEveryTextHasAGlyph) {
    const engine::BitmapFont& font = game::Assets().font;
    const engine::BitmapGlyph& box = font.Glyph(U'\uFFFF');
    for (const char* name : {"MainMenu", "LoadLevel", "Level", "LevelWinter", "GameOver"}) {
        test::LevelFixture level(5, name);
        for (engine::GameObject* root : level.Scene().Roots())
            EachText(*root, [&](const engine::ScreenText& t) {
                for (size_t i = 0; i < t.text.size();) {
                    const size_t at = i;
                    const char32_t c = engine::BitmapFont::NextCodepoint(t.text, i);
                    if (c == '\n' || c == '<') {  // line breaks and sprite tags are not letters
                        if (c == '<') i = std::max(i, t.text.find('>', at) + 1);
                        continue;
                    }
                    EXPECT_NE(&font.Glyph(c), &box)
                        << name << ": \"" << t.text << "\" at byte " << at << " (" << t.Object().Name() << ")";
                }
            });
    }
}

}  // namespace
