#include "game/art/ArtLibrary.hpp"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

namespace game::art {
namespace {

// The families the game's first scene shows (its pictures and the font): made before its first
// frame, while the others are made in the background as it runs. A family missing here still
// works, it only makes the first frame wait for the rest.
using FamilyFn = void (*)(ArtBuilder&);
constexpr FamilyFn FIRST_SCENE_FAMILIES[] = {AddHudArt, AddMenuArt, AddIconArt, AddTitleArt, AddIntroArt};

}  // namespace

const Animation* ArtLibrary::FindAnimation(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

void ArtBuilder::Frames(const std::string& name, std::vector<engine::Image> frames, float pivotX, float pivotY,
                        float fps, bool loop, int keyFrame) {
    Animation anim{{}, fps, loop, keyFrame};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::string frameName = name + "/" + std::to_string(i);
        m_atlas.Add(frameName, std::move(frames[i]), pivotX, pivotY);
        anim.frames.push_back(std::move(frameName));
    }
    m_animations[name] = std::move(anim);
}

ArtLibrary ArtBuilder::Finish() {
    ArtLibrary lib;
    lib.atlas = m_atlas.Build();
    lib.animations = std::move(m_animations);
    return lib;
}

void ArtBuilder::Append(ArtBuilder&& other) {
    m_atlas.Append(std::move(other.m_atlas));
    for (auto& [name, anim] : other.m_animations) m_animations[name] = std::move(anim);
    other.m_animations.clear();
}

void ArtLibrary::Append(ArtLibrary&& later) {
    atlas.Append(std::move(later.atlas));
    animations.merge(later.animations);  // nodes move: pointers to them stay valid
    later.animations.clear();
}

ArtLibrary BuildAtlas(int pageSize) { return BuildArtPart(ArtPart::All, pageSize); }

ArtLibrary BuildArtPart(ArtPart which, int pageSize) {
    // The families are pure functions of their own seeds, so they are drawn on as many threads as
    // the machine has and put together in this fixed order: the same atlas on every run.
    using Family = void (*)(ArtBuilder&);
    static constexpr Family FAMILIES[] = {AddWorldArt, AddHeroArt,  AddIconArt,    AddPeopleArt, AddTownArt,
                                          AddBuildingArt, AddHudArt, AddEmperorArt, AddEnemyArt,
                                          AddMenuArt, AddBossArt, AddWheelArt, AddArenaFolkArt,
                                          AddTitleArt, AddIntroArt, AddCritterArt, AddStoryArt, AddBookArt};
    constexpr std::size_t COUNT = std::size(FAMILIES);
    std::vector<Family> chosen;
    for (std::size_t i = 0; i < COUNT; ++i) {
        const bool first = std::find(std::begin(FIRST_SCENE_FAMILIES), std::end(FIRST_SCENE_FAMILIES), FAMILIES[i]) !=
                           std::end(FIRST_SCENE_FAMILIES);
        if (which == ArtPart::All || first == (which == ArtPart::FirstScene)) chosen.push_back(FAMILIES[i]);
    }
    std::vector<ArtBuilder> parts;
    parts.reserve(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) parts.emplace_back(pageSize);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < chosen.size(); i = next++) {
            chosen[i](parts[i]);
            AddWinterDress(parts[i]);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(std::max<std::size_t>(1, chosen.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    ArtBuilder builder(pageSize);
    for (ArtBuilder& part : parts) builder.Append(std::move(part));
    return builder.Finish();
}

}  // namespace game::art
