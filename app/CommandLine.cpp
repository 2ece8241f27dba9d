/*
 * Turns argv into a CommandLine and holds the help text. The arguments are read left to right; an
 * option either sets a flag or takes the next argument as its value, the number parsers check a
 * value's form and the option's branch checks its range. The first mistake puts its message in
 * error and ends the parse, so the fields read before it stay filled in. Options that depend on
 * each other are compared only after the loop, because they may come in either order. Nothing here
 * prints or exits: that is left to the caller.
 */
#include "CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
// The whole text has to be the number: "90" and "1e3" pass, "90s" stops at the s with r.ptr short
// of end, and "" and "+5" fail in from_chars. out can already hold the number when the answer is
// false, as it does for "-5", so the result has to be looked at first.
bool ParseNumber(const char* text, double& out) {
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, out);
    // from_chars takes "inf" and "nan" too: a run must end.
    return r.ec == std::errc{} && r.ptr == end && std::isfinite(out) && out >= 0 && out <= MAX_RUN_SECONDS;
}
// Decimal digits only. from_chars knows no minus sign for an unsigned type, so "-1" fails instead
// of wrapping to a huge number, and 18446744073709551616, one past the largest, fails as out of
// range. The type of out picks between the two overloads.
bool ParseNumber(const char* text, uint64_t& out) {
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, out);
    return r.ec == std::errc{} && r.ptr == end;
}
std::string Quoted(const char* text) { return "\"" + std::string(text) + "\""; }
}  // namespace

// The limits in this text are typed out by hand, like those in the messages below: a change to
// MAX_RUN_SECONDS or to a range check has to be carried over to both.
const char* UsageText() {
    return "Usage: holdthevillage [options]\n"
           "  --help               this text\n"
           "  --version            the game's version\n"
           "  --headless           no window and no sound, as fast as possible (tests, bots)\n"
           "  --seconds S          run S seconds of game time (0 to 1000000), then exit 0\n"
           "  --seed N             seed of the game's dice; the same seed plays the same run\n"
           "  --data-dir DIR       folder for saves, settings and the log (default: the user's data folder);\n"
           "                       one game at a time uses a folder\n"
           "  --scene NAME         start in this scene\n"
           "  --slot N             play in save slot N (1 to 3): continue its save or start a new game in it\n"
           "  --input-script FILE  replay synthetic device events from FILE (see README)\n"
           "  --record FILE        write this game's input events to FILE, as an input script that replays it\n"
           "  --state-out FILE     write what the player could see as JSON when the run ends\n"
           "  --bot [DIFFICULTY]   the bot plays from the first scene on, at difficulty 1 (easy, the\n"
           "                       default), 2 or 3; headless it plays until the game is won or lost\n"
           "  --soak               with --bot: after every wave end, continue the save in a fresh level\n"
           "                       and compare the state hashes (exit status 3 when one differs)\n"
           "  --figures FILE       with --bot: write a CSV line of figures at every wave end\n"
           "  --waves N            with --bot: end the run after the end of wave N (1 to 100)\n"
           "  --fixed-step         in the window: 1/60 s of game a frame, however long it takes (captures)\n"
           "  --screenshot FILE    in the window: save the last frame as PNG (needs --seconds)\n"
           "  --fullscreen         start in fullscreen (remembered)\n"
           "  --windowed           start in a window (remembered)\n";
}

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The next argument as this option's value. Numbers are checked by their parser; a text value
        // may be neither empty nor look like an option: "--screenshot --help" is a forgotten file
        // name, not a file called "--help".
        auto value = [&](const char* name, bool text) -> const char* {
            // A null return always comes with error set, so a branch only has to skip its own
            // check; the test at the end of the loop then leaves.
            if (i + 1 >= argc) {
                cl.error = std::string(name) + " needs a value";
                return nullptr;
            }
            // i is the loop's own counter, captured by reference, so a value taken here is not
            // read again as an option. For "--seed 7 --headless", i goes from 1 to 2 here and the
            // loop goes on at 3.
            const char* v = argv[++i];
            if (text && v[0] == '\0') {
                cl.error = std::string(name) + " needs a value, not an empty one";
                return nullptr;
            }
            // Number options pass text = false and get past this test, so "--seconds -5" is
            // answered with the range it has to be in.
            if (text && v[0] == '-') {
                cl.error = std::string(name) + " needs a value, not the option " + Quoted(v) +
                           " (write ./" + v + " for a file of that name)";
                return nullptr;
            }
            return v;
        };
        if (arg == "--help" || arg == "-h") cl.help = true;
        else if (arg == "--version") cl.version = true;
        else if (arg == "--headless") cl.headless = true;
        else if (arg == "--fullscreen") cl.fullscreen = true;
        else if (arg == "--windowed") cl.windowed = true;
        else if (arg == "--fixed-step") cl.fixedStep = true;
        else if (arg == "--soak") cl.soak = true;
        else if (arg == "--bot") {
            // Set before the look ahead, so that --bot as the last argument, or with another
            // option behind it, plays at 1.
            cl.bot = 1;
            // The difficulty is optional: a following 1, 2 or 3 is taken, an option is left alone.
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                const char* v = argv[++i];
                uint64_t n = 0;
                // An argument without a leading '-' is always used up as the difficulty, so "--bot
                // easy" is an error. n is compared as uint64_t before it is narrowed: 4294967297
                // is refused here, where a cast to int would make it 1.
                if (!ParseNumber(v, n) || n < 1 || n > 3) cl.error = "--bot takes a difficulty from 1 to 3, not " + Quoted(v);
                else cl.bot = int(n);
            }
        } else if (arg == "--waves") {
            const char* v = value("--waves", false);
            uint64_t n = 0;
            // With v null neither branch runs, and the message from value() stands.
            if (v && (!ParseNumber(v, n) || n < 1 || n > 100)) cl.error = "--waves needs a wave from 1 to 100, not " + Quoted(v);
            else if (v) cl.waves = int(n);
        } else if (arg == "--figures") {
            if (const char* v = value("--figures", true)) cl.figures = v;
        }
        else if (arg == "--seconds") {
            const char* v = value("--seconds", false);
            // Parsed straight into the field. A refused "-5" stays in it, but error is set along
            // with it.
            if (v && !ParseNumber(v, cl.seconds))
                cl.error = "--seconds needs a number of seconds from 0 to 1000000, not " + Quoted(v);
        } else if (arg == "--seed") {
            const char* v = value("--seed", false);
            if (v && !ParseNumber(v, cl.seed)) cl.error = "--seed needs a whole number, not " + Quoted(v);
            // 0 is a seed like any other, so the value alone cannot tell whether one was given.
            cl.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (const char* v = value("--data-dir", true)) cl.dataDir = v;
        } else if (arg == "--slot") {
            const char* v = value("--slot", false);
            uint64_t n = 0;
            // 0 is refused although the field can hold it: there it means that no slot was named.
            if (v && (!ParseNumber(v, n) || n < 1 || n > 3)) cl.error = "--slot needs a save slot from 1 to 3, not " + Quoted(v);
            else if (v) cl.slot = int(n);
        } else if (arg == "--scene") {
            if (const char* v = value("--scene", true)) cl.scene = v;
        } else if (arg == "--input-script") {
            if (const char* v = value("--input-script", true)) cl.inputScript = v;
        } else if (arg == "--record") {
            if (const char* v = value("--record", true)) cl.record = v;
        } else if (arg == "--screenshot") {
            if (const char* v = value("--screenshot", true)) cl.screenshot = v;
        } else if (arg == "--state-out") {
            if (const char* v = value("--state-out", true)) cl.stateOut = v;
        } else {
            // Bare words and empty arguments end up here too, and so does "--seconds=5": a value
            // has to be an argument of its own.
            cl.error = "unknown option " + Quoted(argv[i]);
        }
        // Tested after each argument, so that the first mistake is the one reported and a later
        // one cannot overwrite it.
        if (!cl.error.empty()) return cl;
    }
    // The screenshot is taken of the last frame in the window: headless there is none, and without
    // --seconds the run ends when the player closes the window, after the last frame.
    if (!cl.screenshot.empty() && cl.headless && !cl.help && !cl.version)
        cl.error = "--screenshot needs the window; it cannot be taken with --headless";
    else if (!cl.screenshot.empty() && cl.seconds < 0 && !cl.help && !cl.version)
        cl.error = "--screenshot needs --seconds, the game time after which the frame is saved";
    // bot is at least 1 once --bot was read, wherever it stood on the line. A message about
    // --screenshot is kept, and with several of the three options given the message names --soak
    // first, then --waves, then --figures. --help and --version switch the check off, so "--soak
    // --help" is no error.
    if (cl.error.empty() && (cl.soak || !cl.figures.empty() || cl.waves > 0) && cl.bot == 0 && !cl.help && !cl.version)
        cl.error = std::string(cl.soak ? "--soak" : cl.waves > 0 ? "--waves" : "--figures") +
                   " needs --bot: it follows the bot's game";
    return cl;
}
