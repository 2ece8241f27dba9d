/*
 * Builds the opening scene: a camera, two music tracks, the four story panels with their caption
 * and skip button, and the crest with the studio's name and a quote. BuildIntro makes the panels
 * before the logo, because the logo's controller is given a pointer to the intro's controller. The
 * panels' root starts switched off, so at first the logo has the screen to itself. The scene owns
 * the objects; the controllers hold plain pointers to them.
 */
#include "game/scenes/IntroScene.hpp"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/IntroAudioC.hpp"
#include "game/frontend/IntroController.hpp"
#include "game/frontend/LogoController.hpp"
#include "game/scenes/Assets.hpp"
#include "game/scenes/MenuSetup.hpp"

namespace game {

namespace {
using engine::Anchor;

const engine::Color PALE{0.95f, 0.94f, 0.9f, 1};
const engine::Color SOFT{0.78f, 0.8f, 0.9f, 1};
const engine::Color RIM{0.07f, 0.05f, 0.11f, 1};

// How the story begins, one line under each panel.
const char* const STORY[] = {
    "Deep in a green valley lies a small village. Its people farm, build, and keep their emperor safe.",
    "One autumn night, fires were seen on both ridges. Raiders had come, from the east and from the west.",
    "They will come in waves, a hundred of them, each bolder than the last, with warlords at their head.",
    "Raise the walls. Call the soldiers. Hold the village.",
};

// The crest still, a band of light across it, still again; ShowStages as it ends.
const engine::AnimationClip* LogoClip() {
    engine::AnimationLibrary& clips = FirstSceneClips();  // the first scene: no wait for the rest
    // The library keeps the clip under its name, so building the scene again gets the stored clip
    // and adds neither the frames nor the event a second time.
    if (const engine::AnimationClip* made = clips.Find("logo/show")) return made;
    engine::AnimationClip clip;
    clip.name = "logo/show";
    clip.fps = 10;
    clip.loop = false;
    auto frame = [](int i) { return Sprite("logo/crest/" + std::to_string(i)); };
    // 12 + 7 + 16 = 35 frames, 3.5 seconds at 10 a second: 1.2 still, 0.7 while the light crosses,
    // 1.6 still.
    for (int i = 0; i < 12; ++i) clip.frames.push_back(frame(0));
    for (int i = 1; i <= 7; ++i) clip.frames.push_back(frame(i));
    for (int i = 0; i < 16; ++i) clip.frames.push_back(frame(8));
    engine::AnimationClip& stored = clips.Add(std::move(clip));
    // Set on the stored clip, since the local one has been moved from, and after the frames are
    // in, since the place is counted from them: with 35 frames the event sits on frame 34.
    stored.AddEvent(stored.FrameCount() - 1, "ShowStages");
    return &stored;
}

// Gives a text the look shared by the caption, the studio's name and the quote. Callers then
// change what differs, as the caption does with its anchor, offset and width.
engine::ScreenText& Line(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 at,
                         float size, engine::Color color, const std::string& text) {
    auto& t = scene.CreateObject(name, &parent).Add<engine::ScreenText>();
    t.anchor = Anchor::Center;
    t.align = engine::TextAlign::Center;
    t.offset = at;
    t.size = size;
    t.color = color;
    t.outline = RIM;
    t.maxWidth = 1000;
    t.order = 64;
    t.text = text;
    return t;
}

IntroController& BuildIntroPanels(engine::Scene& scene) {
    auto& root = scene.CreateObject("Intro");
    auto& intro = root.Add<IntroController>();
    // Panel i and story line i belong together, so both lists grow in the same step. The 4 is the
    // length of STORY; a fifth panel without a fifth line would read past its end.
    for (int i = 0; i < 4; ++i) {
        auto& o = scene.CreateObject("Panel" + std::to_string(i), &root);
        auto& sr = o.Add<engine::SpriteRenderer>();
        sr.sprite = Sprite("intro/panel/" + std::to_string(i));
        sr.order = 1 + i;  // each fades in over the one before
        intro.panels.push_back(&sr);
        intro.story.emplace_back(STORY[i]);
    }
    // The line on a dark plate along the bottom, clear of the pictures' busiest part.
    auto& caption = Line(scene, root, "Caption", {0, 0}, 24, PALE, "");
    caption.anchor = Anchor::Bottom;
    caption.offset = {0, -56};
    caption.maxWidth = 1040;
    caption.background = {0.05f, 0.04f, 0.09f, 0.78f};
    caption.backgroundSprite = Sprite("hud/panel");
    caption.backgroundSlice = 8;
    caption.padding = {26, 14};
    intro.caption = &caption;

    engine::Button& skip = AddMenuButton(scene, &root, "Skip", {0, 0}, {170, 50}, "Skip \xE2\x96\xB6",
                                         "menu/button/plain", 0);
    skip.anchor = Anchor::TopRight;
    skip.offset = {-24, 24};
    skip.labelSize = 20;
    // The capture is a reference to the controller on the root, the button's own parent, so it
    // must not outlive that object.
    skip.onClick = [&intro] { intro.GoToMainMenuBtn(); };
    intro.skipButton = &skip;
    root.SetActive(false);  // until the logo hands over
    return intro;
}

void BuildLogo(engine::Scene& scene, IntroController& intro) {
    auto& o = scene.CreateObject("Logo");
    // World units with y upwards, while the texts' offsets below are screen pixels with y
    // downwards: the crest stands above the middle, the name and the quote under it.
    o.SetPosition(engine::Vec3{0, 1.2f, 0});
    auto& sr = o.Add<engine::SpriteRenderer>();
    sr.sprite = Sprite("logo/crest/0");
    sr.order = 10;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Show", LogoClip());
    o.Add<engine::Animator>().SetController(controller);
    auto& logo = o.Add<LogoController>();
    logo.introController = &intro;
    logo.quotes = LogoQuotes();
    Line(scene, o, "Studio", {0, 70}, 30, {1, 0.86f, 0.4f, 1}, "Little Keep Games").bold = true;
    auto& quote = Line(scene, o, "Quote", {0, 170}, 22, SOFT, "");
    quote.maxWidth = 900;
    logo.quoteC = &quote.Object();
}

void BuildIntroAudio(engine::Scene& scene) {
    auto& o = scene.CreateObject("IntroAudio");
    // The theme, then its drums a little under it. Both play out once; the menu's music follows.
    for (auto [track, volume] : {std::pair{"music/intro", 1.0f}, std::pair{"music/intro2", 0.7f}}) {
        // Two sources on one object, so that the tracks can sound together at different volumes.
        auto& a = o.Add<engine::AudioSource>();
        a.clip = Sound(track);
        a.loop = false;
        a.volume = volume;
    }
    o.Add<IntroAudioC>();
}
}  // namespace

void BuildIntro(engine::Scene& scene) {
    BuildFrontCamera(scene, nullptr);
    BuildIntroAudio(scene);
    IntroController& intro = BuildIntroPanels(scene);
    BuildLogo(scene, intro);
}

}  // namespace game
