#include "game/art/ArtLibrary.hpp"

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

ArtLibrary BuildAtlas(int pageSize) {
    ArtBuilder builder(pageSize);
    AddWorldArt(builder);
    AddHeroArt(builder);
    AddIconArt(builder);
    AddPeopleArt(builder);
    AddTownArt(builder);
    AddBuildingArt(builder);
    AddHudArt(builder);
    AddEmperorArt(builder);
    AddEnemyArt(builder);
    return builder.Finish();
}

}  // namespace game::art
