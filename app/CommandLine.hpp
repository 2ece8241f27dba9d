#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The longest run --seconds accepts: over eleven days of game time, far past any whole game.
inline constexpr double MAX_RUN_SECONDS = 1e6;

// Every value is checked here; a command line that cannot be used sets error (the game exits 2).
struct CommandLine {
    bool help = false, version = false, headless = false;
    bool fullscreen = false, windowed = false;
    bool fixedStep = false;  // the window advances 1/60 s a frame, whatever the clock says (replays, captures)
    uint64_t seed = 0;
    bool seedGiven = false;
    int slot = 0;  // --slot: the save slot (1 to 3) the level plays in; 0: the one last chosen
    int bot = 0;        // --bot [DIFFICULTY]: the bot plays, at that difficulty (1 to 3); 0: no bot
    bool soak = false;  // --soak: with the bot, check every wave end's save by continuing it
    std::string figures;  // --figures FILE: with the bot, one CSV line of figures per wave
    int waves = 0;        // --waves N: with the bot, end the run after wave N's end; 0: the whole game
    double seconds = -1;  // headless: game seconds to run; in the window: quit after that much game time
    std::string dataDir, scene, inputScript, stateOut, screenshot;
    std::string record;  // --record: the input script this game's events are written to
    std::string error;  // set when the command line cannot be used
};

CommandLine ParseCommandLine(int argc, char** argv);
const char* UsageText();
