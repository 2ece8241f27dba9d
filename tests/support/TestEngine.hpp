#pragma once
// A headless engine with an empty scene "Test", for driving behaviours through real frames.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace test {

class TestEngine {
public:
    explicit TestEngine(uint64_t seed = 7) : engine(seed) {
        engine.Scenes().Register("Test", [](engine::Scene&) {});
        engine.LoadScene("Test");
    }
    engine::Scene& Scene() { return engine.CurrentScene(); }
    // Frames of `frame` seconds of real time; the default gives one fixed step per frame.
    void RunFrames(int n, double frame = 0.02) {
        for (int i = 0; i < n; ++i) engine.RunFrame(frame);
    }
    void RunSeconds(double seconds, double frame = 0.02) {
        const int n = int(seconds / frame + 0.5);
        RunFrames(n, frame);
    }
    engine::Engine engine;
};

// Collects log lines while alive (the warnings among them also on their own).
class LogCapture {
public:
    LogCapture() {
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            lines.emplace_back(line);
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        engine::SetLogQuiet(true);
    }
    ~LogCapture() {
        engine::SetLogSink(nullptr);
        engine::SetLogQuiet(false);
    }
    bool Contains(std::string_view part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
};

}  // namespace test
