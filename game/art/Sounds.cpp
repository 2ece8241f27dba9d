/*
 * Keeps the game's sound effects as a table of synthesis recipes and turns one into PCM on
 * request. Defs builds the table once, and SoundNames lists its names in table order for a caller
 * to walk. Passed such a name and a seed, MakeSound finds the recipe, has the engine mix its
 * layers into floating-point samples, closes the seam of the looped effects and converts the
 * result. The table does not change after its first use, so several threads can read it at once.
 * An unknown name is logged and yields no buffer.
 */
#include "game/art/Sounds.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace game::art {
namespace {

using engine::SfxLayer;
using engine::SfxParams;
using engine::Wave;

// One recipe. With the name beside its layers, a new row shows up in SoundNames and can be made by
// MakeSound without being registered anywhere else. Names must be unique, because MakeSound stops
// at the first match: a second row called "coin" would be listed as well, yet both listings would
// produce the first row's sound.
struct SoundDef {
    // A view into the string literal in the table, which lives as long as the program. That is why
    // SoundNames can pass it on and AddGameSounds can keep it in its jobs without copying. A name
    // put together at run time would need storage that outlives the table.
    std::string_view name;
    // Each layer pairs its synthesis settings with a start delay. In "hit_wood" the noise and the
    // triangle give no delay and belong to one blow. In "build" the third and fourth layers both
    // give 0.18, so a similar pair of noise and triangle comes a second time, as a second knock.
    // In "built" the square layers at 523, 659 and 784 start at 0, 0.1 and 0.2 and so climb as a
    // short run of notes.
    std::vector<SfxLayer> layers;
};

// Each effect is one or a few layers; delays in seconds. Volumes stay well under 1 so layered
// sounds never clip.
const std::vector<SoundDef>& Defs() {
    // Filled on the first call; the language makes threads arriving meanwhile wait, so it is built
    // once. AddGameSounds calls SoundNames before starting its workers, so they find it ready. In
    // a row the inner braces hold the settings and the number after them is the delay. The
    // settings are named, and C++ wants them in declaration order: wave, attack, sustain, decay,
    // punch, frequency, then slide or the jump pair, vibratoDepth, vibratoRate, duty, lowPass,
    // lowPassSlide, highPass, volume, pitchJitter. A setting left out keeps its default.
    static const std::vector<SoundDef> defs = {
        {"coin", {{{.wave = Wave::Square, .sustain = 0.05f, .decay = 0.22f, .punch = 0.3f, .frequency = 988, .jumpAt = 0.06f,
                    .jumpRatio = 1.335f, .duty = 0.3f, .lowPass = 7000, .volume = 0.35f, .pitchJitter = 0.03f}}}},
        {"build", {{{.wave = Wave::Noise, .sustain = 0.01f, .decay = 0.12f, .frequency = 2200, .lowPass = 2500, .volume = 0.6f, .pitchJitter = 0.1f}},
                   {{.wave = Wave::Triangle, .sustain = 0.02f, .decay = 0.1f, .frequency = 220, .slide = -2, .volume = 0.5f, .pitchJitter = 0.05f}},
                   {{.wave = Wave::Noise, .sustain = 0.01f, .decay = 0.1f, .frequency = 2600, .lowPass = 2500, .volume = 0.5f}, 0.18f},
                   {{.wave = Wave::Triangle, .sustain = 0.02f, .decay = 0.1f, .frequency = 200, .slide = -2, .volume = 0.45f}, 0.18f}}},
        {"built", {{{.wave = Wave::Square, .sustain = 0.08f, .decay = 0.12f, .frequency = 523, .duty = 0.35f, .lowPass = 5000, .volume = 0.3f}},
                   {{.wave = Wave::Square, .sustain = 0.08f, .decay = 0.12f, .frequency = 659, .duty = 0.35f, .lowPass = 5000, .volume = 0.3f}, 0.1f},
                   {{.wave = Wave::Square, .sustain = 0.12f, .decay = 0.4f, .frequency = 784, .vibratoDepth = 0.2f, .vibratoRate = 6, .duty = 0.35f, .lowPass = 5000, .volume = 0.32f}, 0.2f},
                   {{.wave = Wave::Triangle, .sustain = 0.2f, .decay = 0.4f, .frequency = 262, .volume = 0.3f}, 0.2f}}},
        // An income building finished: a saw's rasp, a mallet's knock, then coins ringing down a scale.
        {"income_built", {{{.wave = Wave::Noise, .sustain = 0.05f, .decay = 0.1f, .frequency = 3200, .lowPass = 3000, .volume = 0.35f}},
                          {{.wave = Wave::Triangle, .sustain = 0.01f, .decay = 0.12f, .frequency = 190, .slide = -1.5f, .volume = 0.5f}, 0.12f},
                          {{.wave = Wave::Square, .sustain = 0.04f, .decay = 0.16f, .frequency = 1175, .duty = 0.3f, .lowPass = 7000, .volume = 0.26f}, 0.26f},
                          {{.wave = Wave::Square, .sustain = 0.04f, .decay = 0.16f, .frequency = 988, .duty = 0.3f, .lowPass = 7000, .volume = 0.26f}, 0.36f},
                          {{.wave = Wave::Square, .sustain = 0.06f, .decay = 0.35f, .frequency = 1319, .duty = 0.3f, .lowPass = 7000, .volume = 0.28f}, 0.46f}}},
        {"refuse", {{{.wave = Wave::Square, .sustain = 0.08f, .decay = 0.06f, .frequency = 196, .duty = 0.5f, .lowPass = 1800, .volume = 0.35f}},
                    {{.wave = Wave::Square, .sustain = 0.1f, .decay = 0.1f, .frequency = 147, .duty = 0.5f, .lowPass = 1500, .volume = 0.35f}, 0.12f}}},
        {"hit_wood", {{{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.1f, .frequency = 1500, .lowPass = 1800, .volume = 0.7f, .pitchJitter = 0.15f}},
                      {{.wave = Wave::Triangle, .sustain = 0.01f, .decay = 0.12f, .frequency = 170, .slide = -1.5f, .volume = 0.6f, .pitchJitter = 0.1f}}}},
        {"hit_stone", {{{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.08f, .frequency = 6000, .highPass = 1200, .volume = 0.55f, .pitchJitter = 0.15f}},
                       {{.wave = Wave::Square, .sustain = 0.0f, .decay = 0.09f, .frequency = 420, .slide = -2.5f, .duty = 0.2f, .lowPass = 2500, .volume = 0.35f, .pitchJitter = 0.1f}}}},
        {"wall_collapse", {{{.wave = Wave::Noise, .attack = 0.01f, .sustain = 0.3f, .decay = 1.1f, .frequency = 500, .slide = -0.6f, .lowPass = 900, .volume = 0.8f}},
                           {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.15f, .frequency = 3000, .lowPass = 3000, .volume = 0.6f}, 0.05f},
                           {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.12f, .frequency = 2500, .lowPass = 2500, .volume = 0.5f}, 0.35f},
                           {{.wave = Wave::Sine, .sustain = 0.1f, .decay = 0.7f, .frequency = 70, .slide = -0.8f, .volume = 0.6f}}}},
        {"bow_shot", {{{.wave = Wave::Triangle, .sustain = 0.01f, .decay = 0.1f, .frequency = 700, .slide = -6, .volume = 0.45f, .pitchJitter = 0.08f}},
                      {{.wave = Wave::Noise, .attack = 0.02f, .sustain = 0.03f, .decay = 0.12f, .frequency = 8000, .highPass = 2500, .volume = 0.3f}}}},
        // The ballista: a deep thwack of the arms and the bolt's whoosh; the winch's ratchet as the
        // crew spans it again; and, while it rolls, a low wooden rumble with a knock of the axle.
        {"ballista_shot", {{{.wave = Wave::Triangle, .sustain = 0.02f, .decay = 0.18f, .punch = 0.5f, .frequency = 140, .slide = -2.5f, .volume = 0.6f, .pitchJitter = 0.06f}},
                           {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.06f, .frequency = 2500, .lowPass = 2200, .volume = 0.55f}},
                           {{.wave = Wave::Noise, .attack = 0.03f, .sustain = 0.05f, .decay = 0.2f, .frequency = 6000, .lowPass = 1500, .lowPassSlide = 2, .volume = 0.3f}, 0.02f}}},
        {"ballista_reload", {{{.wave = Wave::Square, .sustain = 0.0f, .decay = 0.03f, .frequency = 900, .duty = 0.2f, .lowPass = 3000, .volume = 0.3f, .pitchJitter = 0.05f}},
                             {{.wave = Wave::Square, .sustain = 0.0f, .decay = 0.03f, .frequency = 950, .duty = 0.2f, .lowPass = 3000, .volume = 0.3f}, 0.09f},
                             {{.wave = Wave::Square, .sustain = 0.0f, .decay = 0.03f, .frequency = 1000, .duty = 0.2f, .lowPass = 3000, .volume = 0.3f}, 0.18f},
                             {{.wave = Wave::Square, .sustain = 0.0f, .decay = 0.03f, .frequency = 1050, .duty = 0.2f, .lowPass = 3000, .volume = 0.3f}, 0.27f},
                             {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.08f, .frequency = 1200, .lowPass = 1400, .volume = 0.4f}, 0.36f}}},
        {"ballista_roll", {{{.wave = Wave::Noise, .sustain = 1.0f, .decay = 0.0f, .frequency = 400, .lowPass = 350, .volume = 0.4f}},
                           {{.wave = Wave::Triangle, .sustain = 0.0f, .decay = 0.06f, .frequency = 110, .slide = -1, .volume = 0.35f}, 0.1f},
                           {{.wave = Wave::Triangle, .sustain = 0.0f, .decay = 0.06f, .frequency = 105, .slide = -1, .volume = 0.3f}, 0.6f}}},
        // A tower's shot: a heavier bow than an archer's, with the thud of the string on the loophole.
        {"tower_shot", {{{.wave = Wave::Triangle, .sustain = 0.015f, .decay = 0.14f, .frequency = 420, .slide = -4, .volume = 0.45f, .pitchJitter = 0.08f}},
                        {{.wave = Wave::Noise, .attack = 0.01f, .sustain = 0.02f, .decay = 0.16f, .frequency = 5000, .highPass = 1500, .volume = 0.25f}},
                        {{.wave = Wave::Sine, .sustain = 0.0f, .decay = 0.08f, .frequency = 110, .slide = -1, .volume = 0.3f}}}},
        {"spear_throw", {{{.wave = Wave::Noise, .attack = 0.05f, .sustain = 0.05f, .decay = 0.2f, .frequency = 3000, .lowPass = 800, .lowPassSlide = 3, .volume = 0.6f, .pitchJitter = 0.1f}},
                         {{.wave = Wave::Triangle, .sustain = 0.02f, .decay = 0.1f, .frequency = 300, .slide = -3, .volume = 0.3f}}}},
        {"battle_cry", {{{.wave = Wave::Saw, .attack = 0.05f, .sustain = 0.3f, .decay = 0.25f, .frequency = 180, .slide = 0.6f, .vibratoDepth = 0.5f, .vibratoRate = 7, .lowPass = 1200, .volume = 0.45f, .pitchJitter = 0.08f}},
                        {{.wave = Wave::Saw, .attack = 0.05f, .sustain = 0.3f, .decay = 0.25f, .frequency = 240, .slide = 0.5f, .vibratoDepth = 0.6f, .vibratoRate = 6, .lowPass = 1500, .volume = 0.3f, .pitchJitter = 0.08f}, 0.04f},
                        {{.wave = Wave::Noise, .attack = 0.05f, .sustain = 0.25f, .decay = 0.2f, .frequency = 4000, .lowPass = 2000, .volume = 0.12f}}}},
        {"enemy_death", {{{.wave = Wave::Saw, .attack = 0.01f, .sustain = 0.08f, .decay = 0.35f, .frequency = 260, .slide = -2.2f, .vibratoDepth = 1.0f, .vibratoRate = 14, .lowPass = 1600, .volume = 0.45f, .pitchJitter = 0.12f}},
                         {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.15f, .frequency = 1200, .lowPass = 1200, .volume = 0.4f}}}},
        // The bosses: an arrival sting (low brass-like stab and a drum), roars, a heavy smash, a grunt
        // when struck, a long death; the golem's rocks and ice, the warlock's magic, the tree's heal,
        // the necromancer's summoning.
        {"boss_arrival", {{{.wave = Wave::Saw, .attack = 0.02f, .sustain = 0.5f, .decay = 0.9f, .frequency = 73, .vibratoDepth = 0.3f, .vibratoRate = 5, .lowPass = 900, .volume = 0.4f}},
                          {{.wave = Wave::Saw, .attack = 0.02f, .sustain = 0.5f, .decay = 0.9f, .frequency = 77.8f, .lowPass = 900, .volume = 0.3f}},
                          {{.wave = Wave::Sine, .sustain = 0.05f, .decay = 0.6f, .punch = 0.6f, .frequency = 55, .slide = -0.5f, .volume = 0.6f}},
                          {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.3f, .frequency = 800, .lowPass = 700, .volume = 0.4f}, 0.45f},
                          {{.wave = Wave::Sine, .sustain = 0.05f, .decay = 0.5f, .punch = 0.5f, .frequency = 50, .slide = -0.5f, .volume = 0.55f}, 0.45f}}},
        {"boss_roar", {{{.wave = Wave::Saw, .attack = 0.08f, .sustain = 0.5f, .decay = 0.5f, .frequency = 95, .slide = -0.4f, .vibratoDepth = 1.2f, .vibratoRate = 11, .lowPass = 700, .volume = 0.5f, .pitchJitter = 0.1f}},
                       {{.wave = Wave::Noise, .attack = 0.08f, .sustain = 0.45f, .decay = 0.5f, .frequency = 1500, .lowPass = 900, .volume = 0.35f}},
                       {{.wave = Wave::Square, .attack = 0.1f, .sustain = 0.4f, .decay = 0.4f, .frequency = 64, .slide = -0.3f, .duty = 0.4f, .lowPass = 500, .volume = 0.25f}}}},
        {"boss_smash", {{{.wave = Wave::Noise, .sustain = 0.02f, .decay = 0.25f, .frequency = 900, .lowPass = 1100, .volume = 0.7f, .pitchJitter = 0.15f}},
                        {{.wave = Wave::Sine, .sustain = 0.02f, .decay = 0.35f, .punch = 0.7f, .frequency = 70, .slide = -1.2f, .volume = 0.6f, .pitchJitter = 0.1f}}}},
        {"boss_grunt", {{{.wave = Wave::Saw, .attack = 0.01f, .sustain = 0.08f, .decay = 0.15f, .frequency = 120, .slide = -1.5f, .vibratoDepth = 0.8f, .vibratoRate = 16, .lowPass = 800, .volume = 0.45f, .pitchJitter = 0.15f}}}},
        {"boss_death", {{{.wave = Wave::Saw, .attack = 0.05f, .sustain = 0.6f, .decay = 1.2f, .frequency = 110, .slide = -0.8f, .vibratoDepth = 1.5f, .vibratoRate = 7, .lowPass = 900, .volume = 0.5f}},
                        {{.wave = Wave::Noise, .attack = 0.05f, .sustain = 0.4f, .decay = 1.0f, .frequency = 600, .slide = -0.5f, .lowPass = 700, .volume = 0.4f}},
                        {{.wave = Wave::Sine, .sustain = 0.1f, .decay = 0.8f, .punch = 0.5f, .frequency = 48, .slide = -0.6f, .volume = 0.5f}, 0.6f}}},
        {"rock_fall", {{{.wave = Wave::Noise, .attack = 0.2f, .sustain = 0.3f, .decay = 0.2f, .frequency = 4000, .lowPass = 1200, .lowPassSlide = 1.5f, .volume = 0.3f, .pitchJitter = 0.2f}}}},
        {"rock_impact", {{{.wave = Wave::Noise, .sustain = 0.02f, .decay = 0.35f, .frequency = 1200, .lowPass = 1400, .volume = 0.65f, .pitchJitter = 0.2f}},
                         {{.wave = Wave::Sine, .sustain = 0.02f, .decay = 0.3f, .punch = 0.6f, .frequency = 80, .slide = -1, .volume = 0.5f}},
                         {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.12f, .frequency = 9000, .highPass = 3000, .volume = 0.3f}, 0.04f}}},
        {"ice_crack", {{{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.2f, .frequency = 9000, .highPass = 2500, .volume = 0.5f, .pitchJitter = 0.1f}},
                       {{.wave = Wave::Square, .sustain = 0.02f, .decay = 0.25f, .frequency = 1800, .slide = -0.8f, .duty = 0.15f, .lowPass = 6000, .volume = 0.2f}},
                       {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.15f, .frequency = 7000, .highPass = 2000, .volume = 0.4f}, 0.08f}}},
        {"magic_strike", {{{.wave = Wave::Square, .sustain = 0.05f, .decay = 0.35f, .frequency = 880, .slide = -2.5f, .duty = 0.3f, .lowPass = 5000, .volume = 0.3f, .pitchJitter = 0.08f}},
                          {{.wave = Wave::Noise, .sustain = 0.05f, .decay = 0.3f, .frequency = 5000, .lowPass = 3500, .volume = 0.35f}}}},
        {"magic_blast", {{{.wave = Wave::Sine, .attack = 0.05f, .sustain = 0.15f, .decay = 0.5f, .frequency = 220, .slide = -1.2f, .vibratoDepth = 1.0f, .vibratoRate = 12, .volume = 0.45f}},
                         {{.wave = Wave::Noise, .attack = 0.02f, .sustain = 0.1f, .decay = 0.5f, .frequency = 2000, .lowPass = 1600, .volume = 0.4f}}}},
        {"heal_magic", {{{.wave = Wave::Sine, .attack = 0.1f, .sustain = 0.3f, .decay = 0.6f, .frequency = 523, .slide = 0.6f, .vibratoDepth = 0.3f, .vibratoRate = 6, .volume = 0.3f}},
                        {{.wave = Wave::Sine, .attack = 0.1f, .sustain = 0.3f, .decay = 0.6f, .frequency = 659, .slide = 0.6f, .volume = 0.25f}, 0.12f},
                        {{.wave = Wave::Sine, .attack = 0.1f, .sustain = 0.3f, .decay = 0.7f, .frequency = 784, .slide = 0.6f, .volume = 0.22f}, 0.24f}}},
        {"summon", {{{.wave = Wave::Saw, .attack = 0.3f, .sustain = 0.4f, .decay = 0.6f, .frequency = 65, .slide = 0.5f, .vibratoDepth = 2.0f, .vibratoRate = 4, .lowPass = 600, .volume = 0.45f}},
                    {{.wave = Wave::Noise, .attack = 0.3f, .sustain = 0.4f, .decay = 0.6f, .frequency = 900, .lowPass = 600, .volume = 0.35f}},
                    {{.wave = Wave::Sine, .sustain = 0.1f, .decay = 0.5f, .punch = 0.5f, .frequency = 45, .volume = 0.5f}, 0.9f}}},
        // The arena's crowd: a swelling roar of many voices over a noise bed, and the dog.
        {"crowd_cheer", {{{.wave = Wave::Noise, .attack = 0.25f, .sustain = 0.7f, .decay = 0.9f, .frequency = 3000, .lowPass = 2200, .highPass = 300, .volume = 0.4f}},
                         {{.wave = Wave::Saw, .attack = 0.2f, .sustain = 0.6f, .decay = 0.6f, .frequency = 220, .slide = 0.3f, .vibratoDepth = 0.8f, .vibratoRate = 6, .lowPass = 1400, .volume = 0.18f, .pitchJitter = 0.1f}, 0.05f},
                         {{.wave = Wave::Saw, .attack = 0.2f, .sustain = 0.5f, .decay = 0.6f, .frequency = 330, .slide = 0.4f, .vibratoDepth = 0.9f, .vibratoRate = 7.5f, .lowPass = 1600, .volume = 0.15f, .pitchJitter = 0.1f}, 0.15f},
                         {{.wave = Wave::Saw, .attack = 0.15f, .sustain = 0.4f, .decay = 0.5f, .frequency = 277, .slide = 0.5f, .vibratoDepth = 1.0f, .vibratoRate = 5, .lowPass = 1500, .volume = 0.15f, .pitchJitter = 0.1f}, 0.3f}}},
        {"bark", {{{.wave = Wave::Saw, .attack = 0.005f, .sustain = 0.04f, .decay = 0.08f, .punch = 0.4f, .frequency = 520, .slide = -3.5f, .lowPass = 2200, .volume = 0.45f, .pitchJitter = 0.08f}},
                  {{.wave = Wave::Noise, .sustain = 0.02f, .decay = 0.05f, .frequency = 1800, .lowPass = 1800, .volume = 0.2f}},
                  {{.wave = Wave::Saw, .attack = 0.005f, .sustain = 0.035f, .decay = 0.08f, .punch = 0.4f, .frequency = 560, .slide = -3.5f, .lowPass = 2200, .volume = 0.4f, .pitchJitter = 0.08f}, 0.17f}}},
        {"bite", {{{.wave = Wave::Noise, .sustain = 0.01f, .decay = 0.06f, .punch = 0.6f, .frequency = 4000, .lowPass = 3000, .volume = 0.5f, .pitchJitter = 0.12f}},
                  {{.wave = Wave::Saw, .attack = 0.005f, .sustain = 0.05f, .decay = 0.1f, .frequency = 300, .slide = -1.5f, .vibratoDepth = 1.5f, .vibratoRate = 30, .lowPass = 1200, .volume = 0.35f, .pitchJitter = 0.1f}, 0.02f}}},
        {"whimper", {{{.wave = Wave::Sine, .attack = 0.03f, .sustain = 0.25f, .decay = 0.35f, .frequency = 900, .slide = -1.2f, .vibratoDepth = 0.7f, .vibratoRate = 9, .volume = 0.35f, .pitchJitter = 0.05f}},
                     {{.wave = Wave::Sine, .attack = 0.03f, .sustain = 0.3f, .decay = 0.5f, .frequency = 760, .slide = -1.5f, .vibratoDepth = 0.9f, .vibratoRate = 7, .volume = 0.3f}, 0.45f}}},
        {"dog_hurt", {{{.wave = Wave::Triangle, .attack = 0.005f, .sustain = 0.05f, .decay = 0.12f, .punch = 0.3f, .frequency = 1100, .slide = -2.0f, .volume = 0.4f, .pitchJitter = 0.1f}}}},
        {"rock_throw", {{{.wave = Wave::Noise, .attack = 0.02f, .sustain = 0.03f, .decay = 0.1f, .frequency = 2500, .lowPass = 1200, .lowPassSlide = 2, .volume = 0.35f, .pitchJitter = 0.15f}}}},
        {"wheel_tick", {{{.wave = Wave::Square, .sustain = 0.0f, .decay = 0.025f, .frequency = 1800, .duty = 0.2f, .lowPass = 6000, .volume = 0.3f, .pitchJitter = 0.04f}}}},
        {"thunder", {{{.wave = Wave::Noise, .sustain = 0.05f, .decay = 0.4f, .frequency = 6000, .lowPass = 5000, .volume = 0.6f}},
                     {{.wave = Wave::Noise, .attack = 0.1f, .sustain = 0.6f, .decay = 2.0f, .frequency = 300, .slide = -0.3f, .lowPass = 400, .volume = 0.9f, .pitchJitter = 0.2f}, 0.05f},
                     {{.wave = Wave::Sine, .attack = 0.05f, .sustain = 0.4f, .decay = 1.5f, .frequency = 48, .vibratoDepth = 2, .vibratoRate = 3, .volume = 0.5f}, 0.1f}}},
        // A hen's soft "buk-buk": two short nasal blips, the second a little higher.
        {"cluck", {{{.wave = Wave::Square, .attack = 0.005f, .sustain = 0.03f, .decay = 0.05f, .frequency = 620, .slide = -1.5f, .duty = 0.3f, .lowPass = 1800, .volume = 0.16f, .pitchJitter = 0.1f}},
                   {{.wave = Wave::Square, .attack = 0.005f, .sustain = 0.04f, .decay = 0.07f, .frequency = 700, .slide = -1.2f, .duty = 0.3f, .lowPass = 1800, .volume = 0.16f}, 0.14f}}},
        {"footstep", {{{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.07f, .frequency = 900, .lowPass = 900, .volume = 0.35f, .pitchJitter = 0.25f}}}},
        {"speed_toggle", {{{.wave = Wave::Square, .sustain = 0.03f, .decay = 0.05f, .frequency = 660, .duty = 0.25f, .volume = 0.25f}},
                          {{.wave = Wave::Square, .sustain = 0.03f, .decay = 0.08f, .frequency = 990, .duty = 0.25f, .volume = 0.25f}, 0.06f}}},
        // The save-slot screen: a soft wooden tick as the focus moves, a knock and a bright ping on a press.
        {"ui_highlight", {{{.wave = Wave::Triangle, .sustain = 0.0f, .decay = 0.05f, .frequency = 1320, .lowPass = 5000, .volume = 0.22f, .pitchJitter = 0.03f}}}},
        {"ui_click", {{{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.04f, .frequency = 1800, .lowPass = 2200, .volume = 0.35f}},
                      {{.wave = Wave::Triangle, .sustain = 0.01f, .decay = 0.06f, .frequency = 240, .slide = -1.5f, .volume = 0.4f}},
                      {{.wave = Wave::Square, .sustain = 0.02f, .decay = 0.12f, .frequency = 880, .duty = 0.3f, .lowPass = 6000, .volume = 0.2f}, 0.03f}}},
        // The game-over screen: a low bell tolling once over the village, its hum dying away.
        {"gameover_toll", {{{.wave = Wave::Sine, .sustain = 0.1f, .decay = 2.4f, .punch = 0.3f, .frequency = 147, .vibratoDepth = 0.15f, .vibratoRate = 3, .volume = 0.45f}},
                           {{.wave = Wave::Sine, .sustain = 0.05f, .decay = 1.6f, .frequency = 353, .volume = 0.2f}},
                           {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.08f, .frequency = 2500, .lowPass = 1800, .volume = 0.25f}}}},
        // The book: a page turned (a papery swish), and the cover opened or shut (a soft leather thud).
        {"page_turn", {{{.wave = Wave::Noise, .attack = 0.02f, .sustain = 0.03f, .decay = 0.12f, .frequency = 5000, .lowPass = 4200, .lowPassSlide = -1.2f, .highPass = 900, .volume = 0.3f, .pitchJitter = 0.08f}}}},
        {"book_open", {{{.wave = Wave::Triangle, .sustain = 0.01f, .decay = 0.1f, .frequency = 150, .slide = -1.0f, .volume = 0.45f}},
                       {{.wave = Wave::Noise, .attack = 0.01f, .sustain = 0.02f, .decay = 0.09f, .frequency = 3000, .lowPass = 2500, .highPass = 500, .volume = 0.22f}, 0.02f}}},
        {"cast", {{{.wave = Wave::Sine, .attack = 0.1f, .sustain = 0.3f, .decay = 0.5f, .frequency = 440, .slide = 1.5f, .vibratoDepth = 0.6f, .vibratoRate = 9, .volume = 0.35f}},
                  {{.wave = Wave::Triangle, .attack = 0.1f, .sustain = 0.3f, .decay = 0.5f, .frequency = 660, .slide = 1.5f, .vibratoDepth = 0.6f, .vibratoRate = 9, .volume = 0.25f}, 0.05f},
                  {{.wave = Wave::Noise, .attack = 0.2f, .sustain = 0.2f, .decay = 0.4f, .frequency = 12000, .highPass = 6000, .volume = 0.15f}}}},
        // A gust: a low rush that swells and dies away, with a thin whistle riding on it.
        {"wind", {{{.wave = Wave::Noise, .attack = 1.0f, .sustain = 0.8f, .decay = 1.6f, .frequency = 1200, .lowPass = 500, .lowPassSlide = 0.4f, .highPass = 80, .volume = 0.4f, .pitchJitter = 0.1f}},
                  {{.wave = Wave::Noise, .attack = 0.8f, .sustain = 0.5f, .decay = 1.2f, .frequency = 6000, .lowPass = 2400, .highPass = 1400, .volume = 0.1f}, 0.4f}}},
        // The summoned powers: a volley hissing down and drumming into the ground; two eagles'
        // screeches over a gust of wind.
        {"arrow_rain", {{{.wave = Wave::Noise, .attack = 0.25f, .sustain = 0.3f, .decay = 0.3f, .frequency = 9000, .lowPass = 5000, .lowPassSlide = -1.5f, .highPass = 1500, .volume = 0.35f}},
                        {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.06f, .frequency = 1500, .lowPass = 1600, .volume = 0.45f, .pitchJitter = 0.2f}, 0.66f},
                        {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.06f, .frequency = 1300, .lowPass = 1500, .volume = 0.4f, .pitchJitter = 0.2f}, 0.74f},
                        {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.07f, .frequency = 1700, .lowPass = 1700, .volume = 0.45f, .pitchJitter = 0.2f}, 0.81f},
                        {{.wave = Wave::Noise, .sustain = 0.6f, .decay = 0.6f, .frequency = 1200, .lowPass = 1200, .volume = 0.25f}, 0.85f}}},
        {"eagles", {{{.wave = Wave::Noise, .attack = 0.3f, .sustain = 0.6f, .decay = 0.8f, .frequency = 800, .lowPass = 700, .lowPassSlide = 0.8f, .volume = 0.3f}},
                    {{.wave = Wave::Saw, .attack = 0.02f, .sustain = 0.12f, .decay = 0.35f, .frequency = 2300, .slide = -1.2f, .vibratoDepth = 1.2f, .vibratoRate = 28, .lowPass = 4500, .volume = 0.22f, .pitchJitter = 0.06f}, 0.1f},
                    {{.wave = Wave::Saw, .attack = 0.02f, .sustain = 0.1f, .decay = 0.4f, .frequency = 2600, .slide = -1.4f, .vibratoDepth = 1.2f, .vibratoRate = 30, .lowPass = 4500, .volume = 0.2f, .pitchJitter = 0.06f}, 0.55f}}},
        {"rain", {{{.wave = Wave::Noise, .attack = 0.0f, .sustain = 4.0f, .decay = 0.0f, .frequency = 20000, .lowPass = 3500, .highPass = 400, .volume = 0.35f}}}},
        {"prize", {{{.wave = Wave::Square, .sustain = 0.06f, .decay = 0.1f, .frequency = 784, .duty = 0.3f, .volume = 0.3f}},
                   {{.wave = Wave::Square, .sustain = 0.06f, .decay = 0.1f, .frequency = 988, .duty = 0.3f, .volume = 0.3f}, 0.09f},
                   {{.wave = Wave::Square, .sustain = 0.06f, .decay = 0.1f, .frequency = 1175, .duty = 0.3f, .volume = 0.3f}, 0.18f},
                   {{.wave = Wave::Square, .sustain = 0.15f, .decay = 0.45f, .frequency = 1568, .vibratoDepth = 0.3f, .vibratoRate = 7, .duty = 0.3f, .volume = 0.3f}, 0.27f}}},
        // The fortune wheel: the push that sets it turning, and its prizes' sounds (a power's fanfare,
        // coins for gold, a ring of steel for attack, a shield's knock for defence).
        {"wheel_spin", {{{.wave = Wave::Noise, .attack = 0.05f, .sustain = 0.25f, .decay = 0.5f, .frequency = 1500, .lowPass = 700, .lowPassSlide = 1.5f, .volume = 0.45f}},
                        {{.wave = Wave::Triangle, .sustain = 0.05f, .decay = 0.3f, .frequency = 180, .slide = 1.2f, .volume = 0.35f}}}},
        {"fanfare", {{{.wave = Wave::Square, .sustain = 0.08f, .decay = 0.06f, .frequency = 523, .duty = 0.4f, .lowPass = 5000, .volume = 0.28f}},
                     {{.wave = Wave::Square, .sustain = 0.08f, .decay = 0.06f, .frequency = 523, .duty = 0.4f, .lowPass = 5000, .volume = 0.28f}, 0.16f},
                     {{.wave = Wave::Square, .sustain = 0.08f, .decay = 0.06f, .frequency = 523, .duty = 0.4f, .lowPass = 5000, .volume = 0.28f}, 0.32f},
                     {{.wave = Wave::Square, .sustain = 0.3f, .decay = 0.5f, .frequency = 784, .vibratoDepth = 0.3f, .vibratoRate = 6, .duty = 0.4f, .lowPass = 5000, .volume = 0.3f}, 0.48f},
                     {{.wave = Wave::Triangle, .sustain = 0.35f, .decay = 0.5f, .frequency = 262, .volume = 0.3f}, 0.48f},
                     {{.wave = Wave::Square, .sustain = 0.25f, .decay = 0.6f, .frequency = 1047, .vibratoDepth = 0.3f, .vibratoRate = 6, .duty = 0.3f, .lowPass = 6000, .volume = 0.22f}, 0.8f}}},
        {"prize_gold", {{{.wave = Wave::Square, .sustain = 0.04f, .decay = 0.18f, .frequency = 988, .jumpAt = 0.05f, .jumpRatio = 1.335f, .duty = 0.3f, .lowPass = 7000, .volume = 0.3f}},
                        {{.wave = Wave::Square, .sustain = 0.04f, .decay = 0.18f, .frequency = 1175, .jumpAt = 0.05f, .jumpRatio = 1.335f, .duty = 0.3f, .lowPass = 7000, .volume = 0.3f}, 0.12f}}},
        {"prize_jackpot", {{{.wave = Wave::Square, .sustain = 0.04f, .decay = 0.15f, .frequency = 988, .jumpAt = 0.05f, .jumpRatio = 1.335f, .duty = 0.3f, .lowPass = 7000, .volume = 0.28f}},
                           {{.wave = Wave::Square, .sustain = 0.04f, .decay = 0.15f, .frequency = 1175, .jumpAt = 0.05f, .jumpRatio = 1.335f, .duty = 0.3f, .lowPass = 7000, .volume = 0.28f}, 0.1f},
                           {{.wave = Wave::Square, .sustain = 0.04f, .decay = 0.15f, .frequency = 1319, .jumpAt = 0.05f, .jumpRatio = 1.335f, .duty = 0.3f, .lowPass = 7000, .volume = 0.28f}, 0.2f},
                           {{.wave = Wave::Square, .sustain = 0.15f, .decay = 0.5f, .frequency = 1568, .vibratoDepth = 0.3f, .vibratoRate = 7, .duty = 0.3f, .lowPass = 7000, .volume = 0.28f}, 0.3f}}},
        {"prize_sword", {{{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.08f, .frequency = 7000, .highPass = 3000, .volume = 0.35f}},
                         {{.wave = Wave::Sine, .sustain = 0.1f, .decay = 0.6f, .frequency = 1760, .vibratoDepth = 0.2f, .vibratoRate = 9, .volume = 0.3f}},
                         {{.wave = Wave::Square, .sustain = 0.1f, .decay = 0.3f, .frequency = 784, .duty = 0.3f, .lowPass = 5000, .volume = 0.22f}, 0.2f}}},
        {"prize_shield", {{{.wave = Wave::Triangle, .sustain = 0.01f, .decay = 0.18f, .punch = 0.4f, .frequency = 160, .slide = -1.5f, .volume = 0.5f}},
                          {{.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.1f, .frequency = 2500, .lowPass = 2500, .volume = 0.35f}},
                          {{.wave = Wave::Square, .sustain = 0.1f, .decay = 0.3f, .frequency = 659, .duty = 0.3f, .lowPass = 5000, .volume = 0.22f}, 0.2f}}},
        {"no_luck", {{{.wave = Wave::Triangle, .sustain = 0.15f, .decay = 0.1f, .frequency = 392, .volume = 0.4f}},
                     {{.wave = Wave::Triangle, .sustain = 0.15f, .decay = 0.1f, .frequency = 370, .volume = 0.4f}, 0.25f},
                     {{.wave = Wave::Triangle, .sustain = 0.3f, .decay = 0.5f, .frequency = 349, .slide = -0.3f, .vibratoDepth = 0.4f, .vibratoRate = 5, .volume = 0.4f}, 0.5f}}},
    };
    // Some rows are also known elsewhere by their spelling. MakeSound treats "rain" and
    // "ballista_roll" as loops, and AddGameSounds picks out "ui_highlight" and "ui_click" as the
    // first scene's sounds. Renaming one of them here alone would still compile, but a loop would
    // lose its seam fade and a button sound would move to the group made later.
    return defs;
}

}  // namespace

// AddGameSounds builds its jobs from this list and adds the clips in the same order, so moving a
// row in the table moves its clip's place too. With two variants the jobs begin "coin" seed 1,
// "coin" seed 2, "build" seed 1. These are base names only: suffixed ones such as "coin/2" are put
// together in AddGameSounds and do not appear here.
const std::vector<std::string_view>& SoundNames() {
    // The lambda runs on the first call only, and since it goes through Defs, asking for the names
    // also builds the whole table. The list is a snapshot, which is enough because nothing alters
    // the table later. Callers receive a reference to this one constant list and may keep it for
    // the rest of the program.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        // Taken by reference, since a copy of the row would duplicate its whole vector of layers
        // just to read the name. What goes into the list is a pointer and a length; the characters
        // stay in the literal.
        for (const SoundDef& d : Defs()) n.push_back(d.name);
        return n;
    }();
    return names;
}

// The seed goes to the engine unchanged and sets the variants apart: with three variants
// AddGameSounds asks for "coin" with seeds 1, 2 and 3 and stores the results as "coin", "coin/2"
// and "coin/3". The suffixed names are not accepted here; "coin/2" matches no row. Nothing is
// cached, so calling again with the same arguments repeats the whole synthesis, and the caller
// owns the buffer it gets.
std::optional<engine::PcmBuffer> MakeSound(std::string_view name, std::uint32_t seed) {
    // A plain search in table order, so there is no index to keep in step with the table. The rows
    // are only read, and the samples below belong to this call, which lets AddGameSounds run this
    // function on several threads without a lock of its own.
    for (const SoundDef& d : Defs()) {
        // The match is on the exact characters, so "Coin" or a name with a trailing space finds
        // nothing. Rows that do not match are passed over before any synthesis is done. A match
        // returns from inside the loop, so the code after the loop can take it that no row fitted.
        if (d.name != name) continue;
        // The layers arrive already mixed, in a vector of this call's own, so the fade below may
        // change it in place without touching the recipe. Effects that do not loop go from here
        // straight to the conversion.
        std::vector<float> mix = engine::SynthesizeLayers(d.layers, seed);
        // The loops: fade their ends into each other so the seam does not click.
        if (name == "rain" || name == "ballista_roll") {
            // The overlap is at most 4410 samples and at most half the sound, so the head being
            // rewritten and the tail being read never share a sample. With 10000 samples it is
            // 4410 and the tail begins at 5590; with 6000 it is 3000, and the tail begins at 3000.
            // An empty or one-sample mix gives 0, which skips the loop and its division and leaves
            // the mix unchanged. The noise in both recipes has decay 0.0, so it is not written to
            // die away before the seam.
            const std::size_t fade = std::min<std::size_t>(mix.size() / 2, 4410);
            // Walks the head and the tail in step. Only the head is written, so a tail sample is
            // still as synthesised when it is read. The tail is located from the full length of
            // the mix, which is why the cut has to wait until this loop is done.
            for (std::size_t i = 0; i < fade; ++i) {
                // Rises from 0 to just under 1: with a fade of 4410 it is 0.5 at i = 2205 and
                // 4409/4410 at the last step. The cast matters, because dividing the two integers
                // would give 0 throughout, and the head would be replaced by the tail instead of
                // blended with it.
                const float t = static_cast<float>(i) / fade;
                // The start opens with the tail and gives way to the original head. At i = 0 the
                // weights are 0 and 1, so with 10000 samples the first becomes old sample 5590.
                // The last sample kept is 5589, so playback wraps onto the very sample that used
                // to follow it. In between, a head of 0.2 and a tail of 0.6 at t = 0.25 give 0.05
                // + 0.45 = 0.5. The weights add up to 1, so a blend is never larger in size than
                // the larger of its two inputs.
                mix[i] = mix[i] * t + mix[mix.size() - fade + i] * (1 - t);
            }
            // Drops the tail, which now lives in the head. If it stayed, that stretch would be
            // heard twice, and the wrap would run from the old last sample to a first sample that
            // does not follow it. The loop is therefore shorter than its recipe by the overlap,
            // 5590 samples out of 10000 in the example, which matters to anything that works out
            // its length from the sustain.
            mix.resize(mix.size() - fade);
        }
        // Conversion comes last so that the fade works on floating-point samples. The buffer is
        // wrapped in the optional here, and AddGameSounds moves it out into the bank. Even an
        // empty mix would leave as a present value, since the empty optional is kept for unknown
        // names.
        return engine::ToPcm(mix);
    }
    // Reached only when no row matched. The name is turned into a string first because the message
    // is joined with +, and it is included so that a misspelt request can be found. Names taken
    // from SoundNames cannot end up here, as they are read from the same table, so the worker
    // threads of AddGameSounds do not log from this line.
    engine::LogError("sound " + std::string(name) + ": no such sound effect");
    // An empty optional, not a silent buffer, lets the caller tell a wrong name from a quiet
    // sound. AddGameSounds skips such a job without a message of its own and counts on the error
    // having been logged here, so the log line and this return belong together.
    return std::nullopt;
}

}  // namespace game::art
