#pragma once
// Where things stand in the level: the one place to change the village's layout.
namespace game::layout {

inline constexpr float GROUND_Y = 0.7f;     // the walking line of the hero, the walls and the emperor
inline constexpr float MIDDLE_X = 72.0f;    // the emperor's place
inline constexpr float CAMERA_Y = 3.4f;     // the camera's height: ground in the lower third
inline constexpr float CAMERA_MIN_X = -52.0f;
inline constexpr float FINISH_LEVEL_X = 205.0f;  // the camera stops 6 units before it
// Enemies enter just beyond the outer walls, out of sight while the hero stands within them.
inline constexpr float LEFT_SPAWN_X = -54.0f;
inline constexpr float RIGHT_SPAWN_X = 189.5f;
inline constexpr float HERO_START_X = 66.0f;
// The hero walks where the camera can follow him: the view is 15 units wide, and he stays half a
// unit inside its edge at the camera's two limits.
inline constexpr float HERO_MIN_X = CAMERA_MIN_X - 7.0f;
inline constexpr float HERO_MAX_X = FINISH_LEVEL_X - 6.0f + 7.0f;
inline constexpr float WORLD_LEFT = -72.0f, WORLD_RIGHT = 218.0f;  // the backdrop covers this

// The four wall slots; their footprints are where units may not take a post.
struct WallSlot {
    float left, right;
    float Center() const { return (left + right) / 2; }
    float Width() const { return right - left; }
};
inline constexpr WallSlot WALL_SLOTS[4] = {
    {-45.55f, -44.03f}, {28.66f, 30.31f}, {101.995f, 103.462f}, {179.49f, 180.93f}};

// Drawing order of the level's layers (higher in front).
inline constexpr int ORDER_SKY = -100, ORDER_MOUNTAINS = -90, ORDER_HILLS = -80, ORDER_TREES = -70;
inline constexpr int ORDER_SHADOW = -10, ORDER_GROUND = -5, ORDER_BUILDING = 0, ORDER_BAR = 5;
inline constexpr int ORDER_UNIT = 10, ORDER_HERO = 20, ORDER_PROJECTILE = 30, ORDER_FX = 40;

}  // namespace game::layout
