#pragma once
// What the engine asks of the operating system: the private data folder and opening web pages.
#include <string>

namespace engine {

// SDL's per-user preference folder for the game, created if missing; empty when none can be had.
std::string DefaultDataFolder();
// Makes sure the folder exists and is writable; logs and returns false otherwise.
bool PrepareDataFolder(const std::string& folder);
// Hands an http(s) address to the system's browser, never through a shell. Other schemes, addresses
// without a host and addresses with spaces or control characters are refused; false (and a logged
// error) also when there is no program to open it.
bool OpenWebPage(const std::string& url);

}  // namespace engine
