#pragma once
// A level that saves into and loads from a folder of its own: the real "Level" scene of
// LevelFixture, with the save folder handed to the engine and the slot in the settings.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/save/SaveFiles.hpp"
#include "game/save/SaveSlots.hpp"
#include "tests/support/LevelFixture.hpp"
#include "tests/support/TempFolder.hpp"

namespace test {

class SavedLevel {
public:
    explicit SavedLevel(const std::string& folderPath) : saveFolder{folderPath} {}

    // A fresh level scene that starts in `slot`: created, then (one frame later) started, which
    // finishes a restore. `beforeStart` runs between the two, as a building's creation would.
    template <class F = void (*)(game::GAMEController&)>
    game::GAMEController& Start(int slot, F beforeStart = [](game::GAMEController&) {}) {
        level.settings.SetInt(game::SAVE_FILE_ID_KEY, slot);
        level.engine.Provide(&saveFolder);
        level.engine.LoadScene("Level");
        level.engine.RunFrame(0);  // the scene changes at the end of this frame
        level.SetTutorials(tutorials);
        beforeStart(Level());
        level.Frames(1);
        return Level();
    }
    // The same, but started in a frame without time: everything restored has started and nothing
    // has moved yet.
    game::GAMEController& StartStill(int slot) {
        level.settings.SetInt(game::SAVE_FILE_ID_KEY, slot);
        level.engine.Provide(&saveFolder);
        level.engine.LoadScene("Level");
        level.engine.RunFrame(0);
        level.SetTutorials(tutorials);
        level.engine.RunFrame(0);
        return Level();
    }
    game::GAMEController& Level() { return level.Level(); }

    game::SaveFolder saveFolder;
    LevelFixture level;
    bool tutorials = false;  // the tutorial pages of the level Start loads (LevelFixture)
};

// Every line logged while it lives.
class LogLines {
public:
    LogLines() {
        engine::SetLogSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogLines() { engine::SetLogSink(nullptr); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace test
