#include "game/scenes/Assets.hpp"

#include <chrono>
#include <cstdio>
#include <atomic>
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

void SetTags(GameAssets& a) {
    for (int tag = 0; tag < HUD_TAG_COUNT; ++tag) a.spriteTags.Set(tag, a.art.FindSprite(HudTagSprite(tag)));
    for (int icon = 1; icon < ICON_COUNT; ++icon) a.touchIcons.Set(icon, a.art.FindSprite(HudIconSprite(icon)));
}

// What the first scene shows and plays: its families of pictures, the font, the buttons' sounds and
// every music track's recipe (tracks are rendered when first played).
std::unique_ptr<GameAssets> MakeFirstPart(Clock::time_point start) {
    auto a = std::make_unique<GameAssets>();
    a->art = art::BuildArtPart(art::ArtPart::FirstScene);
    art::AddAnimationClips(a->art, a->clips);
    a->font = art::MakeFont(a->art);
    if (!a->font.Complete()) engine::LogError("assets: the pixel font is incomplete; texts fall back to TrueType");
    art::AddGameSounds(a->sounds, 2, art::SoundPart::FirstScene);
    art::AddGameMusic(a->sounds);
    SetTags(*a);
    char line[200];
    std::snprintf(line, sizeof line, "assets: the first scene's part %.1f ms (%zu sprites, %zu clips)", Ms(start, Clock::now()),
                  a->art.atlas.Size(), a->sounds.Size());
    engine::LogInfo(line);
    return a;
}

// Everything else, made while the first scene runs: the pictures on most cores (one family a
// thread), the effects on a few more. All are pure functions of fixed seeds, so the result is the
// same whatever the threads' timing.
struct RestPart {
    art::ArtLibrary art;
    engine::SoundBank sounds;
    double artMs = 0, soundMs = 0, ms = 0;
};

std::unique_ptr<RestPart> MakeRest(Clock::time_point start) {
    auto r = std::make_unique<RestPart>();
    std::future<void> sounds = std::async(std::launch::async, [&r, start] {
        art::AddGameSounds(r->sounds, 2, art::SoundPart::Rest, 3);
        r->soundMs = Ms(start, Clock::now());
    });
    r->art = art::BuildArtPart(art::ArtPart::Rest);
    r->artMs = Ms(start, Clock::now());
    sounds.get();
    r->ms = Ms(start, Clock::now());
    return r;
}

// The assets arrive in two parts from two loading threads. The game's thread takes the first part
// when it first needs anything, and joins the rest into it when something the first part lacks is
// asked for, or earlier when the window finds it ready. Pointers handed out from the first part stay
// valid after the join.
struct Loading {
    std::once_flag started;
    std::mutex mutex;
    std::future<std::unique_ptr<GameAssets>> first;
    std::future<std::unique_ptr<RestPart>> rest;
    std::unique_ptr<GameAssets> assets;
    std::atomic<bool> complete{false};
    bool drawsNothing = false;  // headless: pixels are freed as they arrive
};

Loading& TheLoading() {
    static Loading loading;
    return loading;
}

GameAssets& FirstPartLocked(Loading& l) {
    if (!l.assets) l.assets = l.first.get();
    return *l.assets;
}

GameAssets& CompleteLocked(Loading& l, std::string_view reason) {
    GameAssets& a = FirstPartLocked(l);
    if (l.complete.load(std::memory_order_relaxed)) return a;
    const Clock::time_point waitStart = Clock::now();
    std::unique_ptr<RestPart> r = l.rest.get();
    const Clock::time_point joinStart = Clock::now();
    art::AddAnimationClips(r->art, a.clips);  // into the rest's atlas, whose sprites move in as they are
    a.art.Append(std::move(r->art));
    a.sounds.Merge(std::move(r->sounds));
    if (l.drawsNothing) a.art.atlas.ReleasePixels();
    SetTags(a);
    char line[240];
    std::snprintf(line, sizeof line,
                  "assets: the rest: pictures %.1f ms and sounds %.1f ms side by side, %.1f ms in all; waited %.1f ms "
                  "for it (%.*s), joined in %.1f ms (%zu sprites, %zu clips in all)",
                  r->artMs, r->soundMs, r->ms, Ms(waitStart, joinStart), static_cast<int>(reason.size()), reason.data(),
                  Ms(joinStart, Clock::now()), a.art.atlas.Size(), a.sounds.Size());
    engine::LogInfo(line);
    l.complete.store(true, std::memory_order_release);
    return a;
}

GameAssets& Build(std::string_view reason = "all asked for") {
    Loading& l = TheLoading();
    PrepareAssets();
    std::lock_guard<std::mutex> lock(l.mutex);
    return CompleteLocked(l, reason);
}

GameAssets& FirstPart() {
    Loading& l = TheLoading();
    PrepareAssets();
    std::lock_guard<std::mutex> lock(l.mutex);
    return FirstPartLocked(l);
}

bool Complete() { return TheLoading().complete.load(std::memory_order_acquire); }

void LogMissingOnce(std::string_view kind, std::string_view name) {
    static std::set<std::string, std::less<>> missing;
    std::string key = std::string(kind) + ":" + std::string(name);
    if (missing.insert(key).second) engine::LogWarning("assets: no " + std::string(kind) + " \"" + std::string(name) + "\"");
}
}  // namespace

const GameAssets& Assets() { return Build(); }
const GameAssets& FirstSceneAssets() { return FirstPart(); }

bool CompleteAssetsIfReady() {
    Loading& l = TheLoading();
    if (Complete()) return true;
    std::lock_guard<std::mutex> lock(l.mutex);
    if (!l.rest.valid() || l.rest.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    CompleteLocked(l, "ready");
    return true;
}

bool AssetsComplete() { return Complete(); }

void PrepareAssets() {
    Loading& l = TheLoading();
    std::call_once(l.started, [&l] {
        const Clock::time_point start = Clock::now();
        l.first = std::async(std::launch::async, MakeFirstPart, start);
        l.rest = std::async(std::launch::async, MakeRest, start);
    });
}

void RenderMusicInBackground() {
    // Two threads: the menu's track is ready soon after the first frame and the level's soon after.
    FirstPart().sounds.RenderLazyInBackground(2);
}

void ReleaseAtlasPixels() {
    Loading& l = TheLoading();
    std::lock_guard<std::mutex> lock(l.mutex);
    FirstPartLocked(l).art.atlas.ReleasePixels();
}

void KeepNoAtlasPixels() {
    Loading& l = TheLoading();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.drawsNothing = true;
    FirstPartLocked(l).art.atlas.ReleasePixels();
}
engine::AnimationLibrary& MutableClips() { return Build("clips changed").clips; }
engine::AnimationLibrary& FirstSceneClips() { return FirstPart().clips; }

namespace {
thread_local bool t_winterSprites = false;
}  // namespace

WinterSprites::WinterSprites(bool winter) : m_before(t_winterSprites) { t_winterSprites = winter; }
WinterSprites::~WinterSprites() { t_winterSprites = m_before; }

namespace {
// Looks in what is there so far, and only when that lacks the name, waits for everything.
template <typename Find>
auto Lookup(std::string_view name, Find find) {
    auto found = find(FirstPart());
    if (!found && !Complete()) found = find(Build(name));
    return found;
}
}  // namespace

const engine::SpriteFrame* Sprite(std::string_view name) {
    if (t_winterSprites) {
        const std::string dressed = art::WinterName(name);
        if (!dressed.empty())
            if (const engine::SpriteFrame* f = Lookup(dressed, [&](const GameAssets& a) { return a.art.FindSprite(dressed); }))
                return f;
    }
    const engine::SpriteFrame* f = Lookup(name, [&](const GameAssets& a) { return a.art.FindSprite(name); });
    if (!f) LogMissingOnce("sprite", name);
    return f;
}

const engine::AnimationClip* Clip(std::string_view name) {
    const engine::AnimationClip* c = Lookup(name, [&](const GameAssets& a) { return a.clips.Find(name); });
    if (!c) LogMissingOnce("animation", name);
    return c;
}

const engine::AudioClip* Sound(std::string_view name) {
    const engine::AudioClip* c = Lookup(name, [&](const GameAssets& a) { return a.sounds.Find(name); });
    if (!c) LogMissingOnce("sound", name);
    return c;
}

}  // namespace game
