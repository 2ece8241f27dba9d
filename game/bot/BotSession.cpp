/*
 * Ties a bot to the running program and follows its game frame by frame. Frame finds the level's
 * controller, notes when a wave begins and, in soak mode, lets CheckSave look at the latest save
 * before the bot acts. The bot's two callbacks record wave ends and the game's end, write the CSV
 * row and may quit the engine. CheckSave loads the saved slot in a second engine and compares
 * state hashes with the game being played. BeforeFirstScene has to run before the first scene
 * loads, because it plants the object that carries the difficulty.
 */
#include "game/bot/BotSession.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "game/level/DifficultyController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/StateReport.hpp"
#include "game/save/LevelSave.hpp"
#include "game/save/SaveSlots.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/frontend/SlotTexts.hpp"
#include "game/save/GameDataText.hpp"

namespace game::bot {

namespace {
// The CSV header and each row walk this one array, so their columns stay in step. Each entry is
// also the key looked up in the report's "kills".
const char* const KILL_COLUMNS[] = {"hero", "infantry", "towers", "archers", "ballistas", "arrowRain", "eagles",
                                    "warrior", "gladiators", "dog", "kidArchers", "other"};
}

// m_bot takes the difficulty from m_options, not from the moved-from parameter. That relies on
// m_options being declared ahead of m_bot in the class.
BotSession::BotSession(engine::Engine& engine, Runtime& runtime, SessionOptions options)
    : m_engine(engine), m_runtime(runtime), m_options(std::move(options)), m_bot(m_options.difficulty) {
    // This callback and the two below capture `this`, so the session must stay where it was built
    // for as long as they can be called.
    runtime.player = [this](engine::Engine& e, engine::InputSystem& input) { Frame(e, input); };
    m_bot.onWaveEnd = [this](engine::Engine& e, int wave) {
        m_lastWave = wave;
        if (m_figures) WriteFigures(e, wave);
        // With lastWave 5 the end of wave 5 quits the engine; 0 switches the limit off. m_ended
        // keeps a later wave end from asking again. The figures are written first, so the last
        // wave still gets its row.
        if (m_options.lastWave > 0 && wave >= m_options.lastWave && !m_ended) {
            m_ended = true;
            engine::LogInfo("bot: stopped after wave " + std::to_string(wave) + " as asked");
            e.Quit();
        }
    };
    m_bot.onGameEnd = [this](engine::Engine& e, bool won, int wave) {
        m_ended = true;
        m_won = won;
        if (wave > m_lastWave) m_lastWave = wave;
        engine::LogInfo(std::string("bot: the game is ") + (won ? "won" : "lost") + " after wave " +
                        std::to_string(m_lastWave) + " on difficulty " + std::to_string(m_options.difficulty));
        if (m_options.endWithGame) e.Quit();
    };
    if (!m_options.figuresPath.empty()) {
        m_figures.open(m_options.figuresPath, std::ios::trunc);
        // A failed open leaves the stream in its fail state, so the test in onWaveEnd skips the
        // figures for the whole run while the game goes on.
        if (!m_figures) {
            engine::LogError("bot figures: cannot write " + m_options.figuresPath + "; no figures this run");
        } else {
            m_figures << "difficulty,seed,wave,gameTime,waveSeconds,gold,income,life,infantry,archers,ballistas,"
                         "gladiators,villagers";
            for (const char* k : KILL_COLUMNS) m_figures << ",kills_" << k;
            m_figures << ",kills_total\n";
        }
    }
}

// Clears the callback that points into this object. The runtime must therefore still exist when
// the session is destroyed.
BotSession::~BotSession() { m_runtime.player = nullptr; }

bool IsLevelScene(const std::string& scene) { return scene == "Level" || scene == "LevelWinter"; }

// The carrier needs a scene to be created in, so an "Empty" one is loaded when there is none yet.
bool HandDifficultyToFirstScene(engine::Engine& engine, const std::string& firstScene, int difficulty) {
    if (!IsLevelScene(firstScene)) return false;
    // As the slot screen does: a carrier with the difficulty, kept across into the level.
    if (!engine.HasScene()) engine.LoadScene("Empty");
    auto& carrier = engine.CurrentScene().CreateObject("DifficultyController").Add<DifficultyController>();
    carrier.SetDifficulty(difficulty);
    return true;
}

void BotSession::BeforeFirstScene(const std::string& firstScene) {
    HandDifficultyToFirstScene(m_engine, firstScene, m_options.difficulty);
}

void BotSession::Frame(engine::Engine& engine, engine::InputSystem& input) {
    // The address alone is not enough: a new scene may be allocated where the old one lay. An
    // empty handle therefore starts a new search too.
    if (engine.HasScene() && (m_scene != &engine.CurrentScene() || !m_level.Get())) {
        m_scene = &engine.CurrentScene();
        GAMEController* found = m_scene->FindObjectOfType<GAMEController>();
        m_level = found ? found->Object().HandleOf(*found) : engine::Handle<GAMEController>{};
    }
    if (engine.HasScene())
        if (GAMEController* gc = m_level.Get()) {
            const bool between = gc->betweenWaves;
            // Taken only on the first frame of a wave, when m_inWave still holds the previous
            // frame's answer. WriteFigures measures the wave's length from here.
            if (!between && !m_inWave) m_waveStart = engine.GetTime().GameTime();
            m_inWave = !between;
            if (m_options.soak) CheckSave(engine, *gc);
        }
    m_bot.BeforeFrame(engine, input);
}

// After each regular save of the bot's game: the slot, continued in a level of its own, must give
// the kingdom that was saved.
void BotSession::CheckSave(engine::Engine& engine, GAMEController& level) {
    GAMEController* gc = &level;
    const LevelSaves::Outcome& save = gc->saves.lastSave;
    // Frame asks on every frame, so a save is recognised by its wave number and checked once.
    // m_checkedWave starts at -1, which lets wave 0 through.
    if (!save.made || save.gameOver || save.wave == m_checkedWave) return;
    // Marked before the tests below, so a save that fails them counts as one failure and not one
    // per frame.
    m_checkedWave = save.wave;
    const std::string folder = SaveFolderOf(engine);
    if (!save.ok || folder.empty() || gc->saveFileNum < 1) {
        engine::LogError("soak: wave " + std::to_string(save.wave) + " was not saved (slot " +
                         std::to_string(gc->saveFileNum) + ")");
        ++m_failures;
        return;
    }
    // Read back from the folder, so the comparison covers what was really written and not just
    // what the level holds in memory.
    const SlotContents written = ReadSlot(folder, gc->saveFileNum);
    if (!written.record) {
        engine::LogError("soak: wave " + std::to_string(save.wave) + ": the slot just saved cannot be read: " +
                         written.error);
        ++m_failures;
        return;
    }
    engine::Settings settings;
    // The fresh game gets its own settings holding just the slot number. Settings and folder are
    // handed over by pointer, so they are declared outside the block and outlive the engine.
    settings.SetInt(SAVE_FILE_ID_KEY, gc->saveFileNum);
    SaveFolder saveFolder{folder};
    uint64_t restored = 0, atRestore = 0;  // once started; as the restore left it
    std::string from, differing;
    bool comparable = true;
    {
        // The seed follows from the run's seed and the wave, so a repeated run checks with the
        // same one: seed 100 and wave 7 give 107.
        engine::Engine fresh(m_options.seed + uint64_t(save.wave));
        fresh.SetSettings(&settings);
        fresh.Provide(&saveFolder);
        Runtime freshRuntime(fresh);
        RegisterScenes(fresh.Scenes());
        fresh.LoadScene(ContinueScene(save.wave));
        fresh.RunFrame(0);
        // A frame without time: everything restored has started (and so taken up its errand) but
        // nothing has moved yet. The kingdom must still be the one saved, as the restore left it.
        fresh.RunFrame(0);
        // Inside this block `level` is the fresh game's controller and hides the parameter; `gc`
        // still means the game being played.
        if (GAMEController* level = fresh.CurrentScene().FindObjectOfType<GAMEController>()) {
            from = level->saves.restoredFrom;
            GameData now = GatherKingdom(*level);
            atRestore = level->saves.restoredStateHash;
            restored = StateHash(now);
            GameData then = *written.record;
            // A villager saved on its way to the barracks or the archery range comes back as the
            // unit it was going to be: the unit lists then differ by design. The rest must not.
            const std::string errands = then.villagersActions ? *then.villagersActions : "";
            // One '1' or '2' anywhere in the string is enough to blank the lists for the whole
            // kingdom.
            if (errands.find('1') != std::string::npos || errands.find('2') != std::string::npos) {
                comparable = false;
                for (const MemberInfo& m : GameDataMembers()) {
                    const std::string_view n = m.name;
                    if (n.rfind("villagers", 0) == 0 || n.rfind("soldiers", 0) == 0 || n.rfind("archers", 0) == 0 ||
                        n == "balistaPos") {
                        // Blanked on both sides, so these members add the same to both hashes.
                        // save.stateHash still includes them, which is why the expected hash is
                        // then computed from `then`.
                        AssignMember(now, std::string(n) + "=null", nullptr);
                        AssignMember(then, std::string(n) + "=null", nullptr);
                    }
                }
                restored = StateHash(now);
            }
            const uint64_t expected = comparable ? save.stateHash : StateHash(then);
            // Both moments must match. If the restore gave B, the started level gives A and A was
            // expected, B is put in place so that the check fails. A masked save skips this, as
            // atRestore was hashed with the lists in.
            if (comparable && atRestore != expected) restored = atRestore;  // the restore itself differed
            if (restored != expected)
                for (const MemberInfo& m : GameDataMembers())
                    if (m.name != "playedTime" && m.name != "lastSaveTime" &&
                        FormatMemberValue(now, m) != FormatMemberValue(then, m))
                        differing += " " + std::string(m.name) + "=" + FormatMemberValue(then, m) + "->" +
                                     FormatMemberValue(now, m);
            if (!comparable) m_masked += 1;
            // A matching hash is not enough: the kingdom must also have come from the slot and no
            // other source.
            if (restored == expected && from == "slot") {
                ++m_checked;
                return;
            }
        }
    }
    // Also reached when the fresh scene has no controller; `from` is then empty and the message
    // says "nothing". Saves that were not written or not readable returned earlier and count in
    // m_failures alone.
    ++m_checked;
    ++m_failures;
    engine::LogError("soak: wave " + std::to_string(save.wave) + ": saved state " + HashText(save.stateHash) +
                     ", continued from " + (from.empty() ? "nothing" : from) + " as " + HashText(restored) +
                     (comparable ? "" : " (units on their way left out)") +
                     (differing.empty() ? "" : "; differing:" + differing));
}

void BotSession::WriteFigures(engine::Engine& engine, int wave) {
    const nlohmann::json r = BuildStateReport(engine);
    const nlohmann::json& c = r["counters"];
    const double now = engine.GetTime().GameTime();
    // Times are cut to whole seconds: a wave begun at 100.2 and ended at 125.9 writes 125 and 25.
    // The order of the fields must match the header written in the constructor.
    m_figures << m_options.difficulty << ',' << m_options.seed << ',' << wave << ',' << int(now) << ','
              << int(now - m_waveStart) << ',' << r.value("gold", 0.0) << ',' << r.value("income", 0) << ','
              << r.value("life", 0.0) << ',' << c.value("infantries", 0) << ',' << c.value("archers", 0) << ','
              << c.value("ballistas", 0) << ',' << c.value("gladiators", 0) << ',' << c.value("villagers", 0);
    for (const char* k : KILL_COLUMNS) m_figures << ',' << r["kills"].value(k, 0);
    m_figures << ',' << r["kills"].value("total", 0) << '\n';
    // Flushed after each row, so a run that breaks off keeps the waves already finished.
    m_figures.flush();
}

}  // namespace game::bot
