#include "game/scenes/Assets.hpp"

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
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

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The pictures take most cores (one family a thread), the sounds one more: made side by side, the
// sounds are ready before the pictures. Both are pure functions of fixed seeds, so the result is
// the same whatever the threads' timing.
std::unique_ptr<GameAssets> Make() {
    auto a = std::make_unique<GameAssets>();
    const Clock::time_point start = Clock::now();
    double soundMs = 0;
    std::future<void> sounds = std::async(std::launch::async, [&a, &soundMs, start] {
        art::AddGameSounds(a->sounds, 2);
        art::AddGameMusic(a->sounds);
        soundMs = Ms(start, Clock::now());
    });
    a->art = art::BuildAtlas();
    art::AddAnimationClips(a->art, a->clips);
    const double artMs = Ms(start, Clock::now());
    sounds.get();
    a->font = art::MakeFont(a->art);
    if (!a->font.Complete()) engine::LogError("assets: the pixel font is incomplete; texts fall back to TrueType");
    for (int tag = 0; tag < HUD_TAG_COUNT; ++tag) a->spriteTags.Set(tag, a->art.FindSprite(HudTagSprite(tag)));
    for (int icon = 1; icon < ICON_COUNT; ++icon) a->touchIcons.Set(icon, a->art.FindSprite(HudIconSprite(icon)));
    char line[200];
    std::snprintf(line, sizeof line,
                  "assets: pictures %.1f ms and sounds %.1f ms side by side, %.1f ms in all (%zu sprites, %zu clips)",
                  artMs, soundMs, Ms(start, Clock::now()), a->art.atlas.Size(), a->sounds.Size());
    engine::LogInfo(line);
    return a;
}

struct Loading {
    std::once_flag started;
    std::future<std::unique_ptr<GameAssets>> future;
};

Loading& TheLoading() {
    static Loading loading;
    return loading;
}

GameAssets& Build() {
    static std::unique_ptr<GameAssets> assets = [] {
        PrepareAssets();
        return TheLoading().future.get();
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

void PrepareAssets() {
    Loading& l = TheLoading();
    std::call_once(l.started, [&l] { l.future = std::async(std::launch::async, Make); });
}

void RenderMusicInBackground() {
    // Two threads: the menu's track is ready soon after the first frame and the level's soon after.
    Build().sounds.RenderLazyInBackground(2);
}

void ReleaseAtlasPixels() { Build().art.atlas.ReleasePixels(); }
engine::AnimationLibrary& MutableClips() { return Build().clips; }

namespace {
thread_local bool t_winterSprites = false;
}  // namespace

WinterSprites::WinterSprites(bool winter) : m_before(t_winterSprites) { t_winterSprites = winter; }
WinterSprites::~WinterSprites() { t_winterSprites = m_before; }

const engine::SpriteFrame* Sprite(std::string_view name) {
    if (t_winterSprites) {
        const std::string dressed = art::WinterName(name);
        if (!dressed.empty())
            if (const engine::SpriteFrame* f = Assets().art.FindSprite(dressed)) return f;
    }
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
