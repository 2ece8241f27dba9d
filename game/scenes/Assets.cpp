#include "game/scenes/Assets.hpp"

#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "game/art/AnimationClips.hpp"
#include "game/art/FontArt.hpp"
#include "game/art/SoundBankAdapter.hpp"
#include "game/level/HudIcons.hpp"

namespace game {

const char* HudTagSprite(int tag) {
    switch (tag) {
        case TAG_COIN: return "icon/coin";
        case TAG_VILLAGER: return "hud/villager";
        case TAG_SOLDIER: return "hud/soldier";
        case TAG_ARCHER: return "hud/archer";
        case TAG_SPEAR: return "hud/spear";
        case TAG_FASTFORWARD: return "hud/fastforward/1";
        default: return "";
    }
}

namespace {
GameAssets& Build() {
    static std::unique_ptr<GameAssets> assets = [] {
        auto a = std::make_unique<GameAssets>();
        a->art = art::BuildAtlas();
        art::AddAnimationClips(a->art, a->clips);
        art::AddGameSounds(a->sounds, 2);
        art::AddGameMusic(a->sounds);
        a->font = art::MakeFont(a->art);
        if (!a->font.Complete()) engine::LogError("assets: the pixel font is incomplete; texts fall back to TrueType");
        for (int tag = 0; tag < HUD_TAG_COUNT; ++tag) a->spriteTags.Set(tag, a->art.FindSprite(HudTagSprite(tag)));
        for (int icon = 1; icon < ICON_COUNT; ++icon) a->touchIcons.Set(icon, a->art.FindSprite(HudIconSprite(icon)));
        return a;
    }();
    return *assets;
}

void LogMissingOnce(std::string_view kind, std::string_view name) {
    static std::set<std::string, std::less<>> missing;
    std::string key = std::string(kind) + ":" + std::string(name);
    if (missing.insert(key).second) engine::LogWarning("assets: no " + std::string(kind) + " \"" + std::string(name) + "\"");
}
}  // namespace

const GameAssets& Assets() { return Build(); }
engine::AnimationLibrary& MutableClips() { return Build().clips; }

const engine::SpriteFrame* Sprite(std::string_view name) {
    const engine::SpriteFrame* f = Assets().art.FindSprite(name);
    if (!f) LogMissingOnce("sprite", name);
    return f;
}

const engine::AnimationClip* Clip(std::string_view name) {
    const engine::AnimationClip* c = Assets().clips.Find(name);
    if (!c) LogMissingOnce("animation", name);
    return c;
}

const engine::AudioClip* Sound(std::string_view name) {
    const engine::AudioClip* c = Assets().sounds.Find(name);
    if (!c) LogMissingOnce("sound", name);
    return c;
}

}  // namespace game
