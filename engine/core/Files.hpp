#pragma once
// Files that must never be left broken (saves, settings, reports), and files read from outside with
// a bound on their size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces the file at path with bytes so that the file is always either the old or the new one,
// even after a crash or power cut: a uniquely named temporary file in the same folder is written,
// flushed to disk, renamed over path, and the folder flushed. On failure (full disk, read-only or
// missing folder, path is a folder) the old file is untouched, no temporary file is left, and
// *error says what failed.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error);
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string* error);

// The whole file, if it is a regular file of at most maxBytes. *missing (when given) is set when
// the failure is that nothing exists at path.
std::optional<std::vector<std::uint8_t>> ReadFileBounded(const std::string& path, std::size_t maxBytes,
                                                         std::string* error, bool* missing = nullptr);

}  // namespace engine
