/*
 * Stops and removes the intro's player first and the menu's players after it, so none of them
 * sounds on into the scene that follows.
 */
#include "game/frontend/FrontEndMusic.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "game/frontend/IntroAudioC.hpp"
#include "game/frontend/MenuAudio.hpp"

namespace game {

void StopFrontEndMusic(engine::Scene& scene) {
    if (IntroAudioC* intro = IntroAudioC::Instance()) {
        for (int i = 0; i < int(intro->audios.size()); ++i) intro->StopAudioClip(i);
        scene.Remove(intro->Object());
    }
    // The surviving player and any still waiting for the intro's theme to end.
    std::vector<MenuAudio*> players = scene.FindObjectsOfType<MenuAudio>();
    // The survivor joins the list only if the search did not return it, so it is not stopped and
    // removed twice.
    if (MenuAudio* survivor = MenuAudio::Instance();
        survivor && std::find(players.begin(), players.end(), survivor) == players.end())
        players.push_back(survivor);
    for (MenuAudio* menu : players) {
        menu->StopMusic();
        engine::GameObject* root = &menu->Object();
        while (root->Parent()) root = root->Parent();
        scene.Remove(*root);
    }
}

}  // namespace game
