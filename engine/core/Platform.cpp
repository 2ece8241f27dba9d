#include "engine/core/Platform.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.hpp"

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define HTV_OPENS_WITH_XDG_OPEN 1
#include <unistd.h>
#endif

namespace engine {
namespace {

// The host of an http(s) address: what stands between "://" and the first '/', '?' or '#', less
// a user part and a port. Empty when there is none ("http://", "https:///a", "http://:80").
std::string_view HostOf(std::string_view url) {
    const std::size_t start = url.find("://") + 3;
    std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {  // an IPv6 address
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

#ifdef HTV_OPENS_WITH_XDG_OPEN
// SDL hands addresses to xdg-open from a child process that reports success whether or not the
// program could be started, so its presence is checked first, the way execlp looks for it.
bool OpenerOnPath(const char* program) {
    const char* env = std::getenv("PATH");
    const std::string_view path = env ? env : "/bin:/usr/bin";
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(':', start);
        if (end == std::string_view::npos) end = path.size();
        std::string dir(path.substr(start, end - start));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}
#endif

}  // namespace

std::string DefaultDataFolder() {
#ifdef HTV_OPENS_WITH_XDG_OPEN
    // An empty or relative XDG_DATA_HOME means "not set" (the default, ~/.local/share); SDL would
    // take it as it stands and put the folder at the file system's root or under the current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/') {
        LogWarning(std::string("data folder: XDG_DATA_HOME \"") + xdg + "\" is not an absolute path; using ~/.local/share");
        ::unsetenv("XDG_DATA_HOME");
    }
#endif
    char* path = SDL_GetPrefPath("HoldTheVillage", "HoldTheVillage");
    if (!path) {
        LogError(std::string("data folder: no preference path: ") + SDL_GetError());
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool PrepareDataFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        LogError("data folder: cannot create " + folder + ": " + ec.message());
        return false;
    }
    return true;
}

bool OpenWebPage(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    bool clean = web;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) clean = false;
    if (!clean || HostOf(url).empty()) {
        LogError("open web page: refused address \"" + url + "\"");
        return false;
    }
#ifdef HTV_OPENS_WITH_XDG_OPEN
    if (!OpenerOnPath("xdg-open")) {
        LogError("open web page " + url + ": no program to open it (xdg-open is not on the PATH)");
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("open web page " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
