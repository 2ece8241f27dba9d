#include "engine/core/Platform.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/core/Log.hpp"

namespace engine {

std::string DefaultDataFolder() {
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
    if (!clean) {
        LogError("open web page: refused address \"" + url + "\"");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("open web page " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
