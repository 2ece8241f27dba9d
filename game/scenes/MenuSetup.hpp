#pragma once
// The front end's screens as the scenes build them: the main menu (its buttons, the quit popup, the
// links), the game-over screen, and the menu music player that "MainMenu" and "LoadLevel" share.
// Also the pieces the logo and intro scene uses: a camera over a full-screen picture and a button
// drawn with the menu's pictures.
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ButtonsManager;

// A camera looking at the origin, with a full-screen picture there (480 x 270, pivot in the middle)
// unless `picture` is null.
engine::SpriteRenderer* BuildFrontCamera(engine::Scene& scene, const char* picture);
// A button with the normal, highlighted, pressed and disabled pictures of `looks` ("menu/button/plain").
engine::Button& AddMenuButton(engine::Scene& scene, engine::GameObject* parent, const char* name, engine::Vec2 offset,
                              engine::Vec2 size, const std::string& label, const std::string& looks, int focusOrder);
// The menu music player (survives into "LoadLevel" and back; see MenuAudio).
void BuildMenuAudio(engine::Scene& scene);

// One of the main menu's big buttons, in the column under the game's name, in the order added.
// `callName` is the ButtonsManager operation it runs.
engine::Button& AddMainMenuEntry(engine::Scene& scene, ButtonsManager& menu, const char* name,
                                 const std::string& label, const char* callName);
void BuildButtonsMenu(engine::Scene& scene);
// `waveReached` 0: unknown.
void BuildGameOverScreen(engine::Scene& scene, int waveReached);

}  // namespace game
