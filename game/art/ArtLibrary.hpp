#pragma once
// Everything the game shows, generated at start-up: one atlas of named sprites plus named
// animations (lists of sprite names with a frame rate). Naming: "<group>/<thing>/<frame>", e.g.
// "hero/walk/0", "world/summer/ground", "icon/coin". Animation names drop the frame number:
// "hero/walk" lists "hero/walk/0" ... "hero/walk/5".
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Atlas.hpp"

namespace game::art {

// The world is drawn into a VIEW_WIDTH x VIEW_HEIGHT target scaled up by a whole number;
// PIXELS_PER_UNIT sprite pixels make one world unit (the view is ~8.4 units high).
constexpr int PIXELS_PER_UNIT = 32;
constexpr int VIEW_WIDTH = 480;
constexpr int VIEW_HEIGHT = 270;

struct Animation {
    std::vector<std::string> frames;  // sprite names, in playing order
    float fps = 8;                    // suggested playback rate
    bool loop = true;
    int keyFrame = -1;  // the frame that carries the action (a throw's release, a blow), -1 if none
};

struct ArtLibrary {
    engine::Atlas atlas;
    std::map<std::string, Animation, std::less<>> animations;

    // nullptr when unknown (no log: the caller knows what it wanted and logs the miss).
    const Animation* FindAnimation(std::string_view name) const;
    const engine::SpriteFrame* FindSprite(std::string_view name) const { return atlas.Find(name); }
    // Takes in the sprites (on pages after these) and animations of a library made apart; pointers
    // into either stay valid. `later` is left empty.
    void Append(ArtLibrary&& later);
};

// What the generators write into while the library is being built.
class ArtBuilder {
public:
    explicit ArtBuilder(int pageSize) : m_atlas(pageSize, 1) {}
    void Sprite(std::string name, engine::Image image, float pivotX, float pivotY) {
        m_atlas.Add(std::move(name), std::move(image), pivotX, pivotY);
    }
    // Pivot at the bottom middle: things that stand on the ground.
    void Grounded(std::string name, engine::Image image) { m_atlas.AddGrounded(std::move(name), std::move(image)); }
    // Adds frames "<name>/0", "<name>/1", ... (pivot px, py each) and the animation "<name>".
    void Frames(const std::string& name, std::vector<engine::Image> frames, float pivotX, float pivotY, float fps,
                bool loop, int keyFrame = -1);
    // Adds, for every picture so far that `rename` names (empty: skipped), `make` of it under that name.
    void Derive(const std::function<std::string(const std::string&)>& rename,
                const std::function<engine::Image(const engine::Image&)>& make) {
        m_atlas.Derive(rename, make);
    }
    // Moves everything `other` made in, after what is here (a later animation of a name wins).
    void Append(ArtBuilder&& other);
    ArtLibrary Finish();

private:
    engine::AtlasBuilder m_atlas;
    std::map<std::string, Animation, std::less<>> m_animations;
};

// Generates every picture and animation. Deterministic: the same pixels on every run.
ArtLibrary BuildAtlas(int pageSize = 2048);
// The same in two parts: the families the game's first scene shows, or all the others. Each part is
// deterministic too; the two together hold what BuildAtlas does.
enum class ArtPart { All, FirstScene, Rest };
ArtLibrary BuildArtPart(ArtPart which, int pageSize = 2048);

// The generators, one per family of pictures (also usable on their own, e.g. by tools).
void AddHeroArt(ArtBuilder& out);
void AddWorldArt(ArtBuilder& out);
void AddWeatherArt(ArtBuilder& out);  // drawn with the world family
void AddIconArt(ArtBuilder& out);
void AddPeopleArt(ArtBuilder& out);
void AddTownArt(ArtBuilder& out);
void AddBuildingArt(ArtBuilder& out);
void AddHudArt(ArtBuilder& out);
void AddEmperorArt(ArtBuilder& out);
void AddEnemyArt(ArtBuilder& out);
void AddMenuArt(ArtBuilder& out);
void AddBossArt(ArtBuilder& out);
void AddWheelArt(ArtBuilder& out);
void AddStoryArt(ArtBuilder& out);  // the story's pictures (StoryArt.cpp)
void AddArenaFolkArt(ArtBuilder& out);  // gladiators, the hero's dog, kid archers
void AddTitleArt(ArtBuilder& out);      // the opening crest, the word-mark, the menu's backdrops
void AddIntroArt(ArtBuilder& out);      // the intro's illustrated panels
void AddCritterArt(ArtBuilder& out);    // birds, hens, the pen
void AddBookArt(ArtBuilder& out);       // the tutorials' and the encyclopedia's pages, tabs, pictograms
// The winter level's buildings: for every building picture a family drew, "winter/<name>" with
// snow on its tops, icicles under its eaves and a colder light. Run on each family's builder.
void AddWinterDress(ArtBuilder& out);
// One picture in winter dress (the same size and pivot).
engine::Image WinterDress(const engine::Image& summer);
// The name of a picture's winter dress, or empty when the picture keeps its summer look.
std::string WinterName(std::string_view name);

}  // namespace game::art
