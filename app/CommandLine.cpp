#include "CommandLine.hpp"

#include <charconv>
#include <cstring>

namespace {
bool ParseNumber(const char* text, double& out) {
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, out);
    return r.ec == std::errc{} && r.ptr == end && out >= 0;
}
bool ParseNumber(const char* text, uint64_t& out) {
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, out);
    return r.ec == std::errc{} && r.ptr == end;
}
}  // namespace

const char* UsageText() {
    return "Usage: holdthevillage [options]\n"
           "  --help               this text\n"
           "  --version            the game's version\n"
           "  --headless           no window and no sound, as fast as possible (tests, bots)\n"
           "  --seconds S          run S seconds of game time, then exit 0\n"
           "  --seed N             seed of the game's dice; the same seed plays the same run\n"
           "  --data-dir DIR       folder for saves, settings and the log (default: the user's data folder)\n"
           "  --scene NAME         start in this scene\n"
           "  --input-script FILE  replay synthetic device events from FILE (see README)\n"
           "  --state-out FILE     write what the player could see as JSON when the run ends\n"
           "  --fixed-step         in the window: 1/60 s of game a frame, however long it takes (captures)\n"
           "  --screenshot FILE    in the window: save the last frame as PNG (with --seconds)\n"
           "  --fullscreen         start in fullscreen (remembered)\n"
           "  --windowed           start in a window (remembered)\n";
}

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                cl.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") cl.help = true;
        else if (arg == "--version") cl.version = true;
        else if (arg == "--headless") cl.headless = true;
        else if (arg == "--fullscreen") cl.fullscreen = true;
        else if (arg == "--windowed") cl.windowed = true;
        else if (arg == "--fixed-step") cl.fixedStep = true;
        else if (arg == "--seconds") {
            const char* v = value("--seconds");
            if (v && !ParseNumber(v, cl.seconds)) cl.error = "--seconds needs a number of seconds, not \"" + std::string(v) + "\"";
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            if (v && !ParseNumber(v, cl.seed)) cl.error = "--seed needs a whole number, not \"" + std::string(v) + "\"";
            cl.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (const char* v = value("--data-dir")) cl.dataDir = v;
        } else if (arg == "--scene") {
            if (const char* v = value("--scene")) cl.scene = v;
        } else if (arg == "--input-script") {
            if (const char* v = value("--input-script")) cl.inputScript = v;
        } else if (arg == "--screenshot") {
            if (const char* v = value("--screenshot")) cl.screenshot = v;
        } else if (arg == "--state-out") {
            if (const char* v = value("--state-out")) cl.stateOut = v;
        } else {
            cl.error = "unknown option \"" + arg + "\"";
        }
        if (!cl.error.empty()) break;
    }
    return cl;
}
