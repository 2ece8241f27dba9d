#include "game/art/ArtLibrary.hpp"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

namespace game::art {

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

ArtLibrary BuildAtlas(int pageSize) {
    // The families are pure functions of their own seeds, so they are drawn on as many threads as
    // the machine has and put together in this fixed order: the same atlas on every run.
    using Family = void (*)(ArtBuilder&);
    static constexpr Family FAMILIES[] = {AddWorldArt, AddHeroArt,  AddIconArt,    AddPeopleArt, AddTownArt,
                                          AddBuildingArt, AddHudArt, AddEmperorArt, AddEnemyArt,
                                          AddMenuArt, AddBossArt, AddWheelArt, AddArenaFolkArt, AddBookArt};
    constexpr std::size_t COUNT = std::size(FAMILIES);
    std::vector<ArtBuilder> parts;
    parts.reserve(COUNT);
    for (std::size_t i = 0; i < COUNT; ++i) parts.emplace_back(pageSize);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < COUNT; i = next++) {
            FAMILIES[i](parts[i]);
            AddWinterDress(parts[i]);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(COUNT));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    ArtBuilder builder(pageSize);
    for (ArtBuilder& part : parts) builder.Append(std::move(part));
    return builder.Finish();
}

}  // namespace game::art
