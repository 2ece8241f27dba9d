#pragma once
// Every picture, animation clip and sound of the game, made once per run on first use and shared by
// all scenes. Lookups by name log a missing name once and return null, so a scene with a missing
// picture still runs.
#include <string_view>

#include "engine/audio/SoundBank.hpp"
#include "engine/gfx/Animation.hpp"
#include "engine/gfx/Text.hpp"
#include "game/art/ArtLibrary.hpp"

namespace game {

// Pictures a text shows inline with "<sprite=N>": 0 is the gold coin of the signs, the rest the
// HUD's counter icons.
enum HudTag : int { TAG_COIN = 0, TAG_VILLAGER, TAG_SOLDIER, TAG_ARCHER, TAG_SPEAR, TAG_FASTFORWARD, HUD_TAG_COUNT };
const char* HudTagSprite(int tag);

struct GameAssets {
    art::ArtLibrary art;
    engine::AnimationLibrary clips;
    engine::SoundBank sounds;
    engine::BitmapFont font;            // the texts' pixel font, glyphs on the atlas
    engine::SpriteTagTable spriteTags;  // <sprite=0> is the gold coin; HudTag ids the HUD's icons
    engine::SpriteTagTable touchIcons;  // HudIcon ids to pictures
};

// Waits for the assets if they are being made (see PrepareAssets), or makes them now: all of them.
const GameAssets& Assets();
// Starts making the assets on background threads, so the caller can open its window meanwhile: first
// what the first scene shows (its pictures, the font, the buttons' sounds, the music's recipes), and
// beside it the rest (the level's art, the winter dress, the bosses, the other sounds), which may go on
// while the first scene runs. Calling it again, or after Assets(), does nothing.
void PrepareAssets();
// Waits for the first scene's part only. The same object as Assets(), which later adds the rest to
// it: its atlas gains pages after these, and everything handed out stays valid.
const GameAssets& FirstSceneAssets();
// Joins the rest in when it is ready, without waiting; true once everything is there. Sprite(),
// Clip() and Sound() need no call: a name the first part lacks waits for the rest.
bool CompleteAssetsIfReady();
bool AssetsComplete();
// Starts rendering the music tracks on background threads (for a game that can be heard; the
// headless game never needs their samples).
void RenderMusicInBackground();
// Frees the atlas's pixels so far once they live in textures (or are not needed, headless):
// afterwards those pages are empty and sprite regions stay valid. Pages joined in later keep theirs
// until this is called again.
void ReleaseAtlasPixels();
// For a game that draws nothing (headless): frees the pixels there are and those of the pages
// joined in later as they arrive.
void KeepNoAtlasPixels();
// For adding animation events while a scene is built (events belong to the behaviours, not the art).
engine::AnimationLibrary& MutableClips();
// The same without waiting for the rest of the assets: for a first scene adding clips of its own
// pictures (the rest's clips may not be there yet; they join in later).
engine::AnimationLibrary& FirstSceneClips();

const engine::SpriteFrame* Sprite(std::string_view name);

// While one lives (on this thread), Sprite() hands out a picture's winter dress where the art has
// one ("winter/<name>"): the level's builder holds one while it builds the winter village.
class WinterSprites {
public:
    explicit WinterSprites(bool winter);
    ~WinterSprites();
    WinterSprites(const WinterSprites&) = delete;
    WinterSprites& operator=(const WinterSprites&) = delete;

private:
    bool m_before;
};
const engine::AnimationClip* Clip(std::string_view name);
const engine::AudioClip* Sound(std::string_view name);

}  // namespace game
