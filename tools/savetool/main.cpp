// savetool: prints a save file's record, or writes a record with chosen members.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/save/GameData.hpp"
#include "game/save/GameDataText.hpp"
#include "game/save/SaveFiles.hpp"

namespace {

// The exit statuses promised in this text are the return values of Dump, Write and main, so they
// have to change together.
constexpr const char* USAGE =
    "usage: savetool dump FILE\n"
    "       savetool write OUT [name=value ...]\n"
    "       savetool --help\n"
    "\n"
    "dump   prints each member of the save record in FILE as name=value, in the record's order.\n"
    "write  writes a fresh record with the given members set to OUT (replacing it safely).\n"
    "\n"
    "Values: integers in decimal; floats as decimal text (\".\" as the point, also NaN and\n"
    "Infinity); strings as JSON strings in double quotes, or null for an unset string;\n"
    "playedTime as a count of 100-nanosecond ticks.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a bad command line,\n"
    "an unknown member or a bad value (nothing is written then).\n";

int Dump(const char* path) {
    std::string error;
    std::optional<game::GameData> data = game::ReadGameDataFile(path, &error);
    if (!data) {
        std::fprintf(stderr, "savetool: %s\n", error.c_str());
        return 1;
    }
    const std::string text = game::DumpGameData(*data);
    // Written by length rather than as a format string, so a percent sign or a zero byte in the
    // text comes out unchanged.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int Write(const char* path, int count, char** assignments) {
    // Starts from the record that a default SerializedData yields. An existing OUT is not read, so
    // members left unnamed do not keep that file's values.
    game::GameData data = game::SerializedData{}.GetSerializedObject();
    for (int i = 0; i < count; ++i) {
        std::string error;
        // Assignments go into the record in memory, in command line order. The first bad one
        // returns before the file is touched, which keeps the promise that nothing is written
        // then.
        if (!game::AssignMember(data, assignments[i], &error)) {
            std::fprintf(stderr, "savetool: %s\n", error.c_str());
            return 2;
        }
    }
    std::string error;
    if (!game::WriteGameDataFile(path, data, &error)) {
        std::fprintf(stderr, "savetool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return Dump(argv[2]);
    // Everything after OUT is an assignment: "write OUT a=1 b=2" has argc 5, so count is 2 and
    // argv + 3 points at "a=1". A count of 0 is valid and writes the fresh record as it is.
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argc - 3, argv + 3);
    std::fputs(USAGE, stderr);
    return 2;
}
