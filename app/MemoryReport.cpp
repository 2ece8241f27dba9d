/*
 * Logs one line of memory figures: the caller hands in the sizes it knows, and the heap and
 * resident size are measured during the call. A size that cannot be measured is shown as 0.
 */
#include "MemoryReport.hpp"

#include <cstdio>
#include <string>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.hpp"

namespace {

double Mb(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Bytes handed out by malloc and not freed: the small-block arenas plus the large mapped blocks.
std::size_t HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // mallinfo2 came with glibc 2.33 and counts in size_t; the older mallinfo has int fields,
    // which overflow on large heaps.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

std::size_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &pages, &resident);
    std::fclose(f);
    // statm counts in pages: 1000 resident pages of 4096 bytes are 4096000 bytes. The first field
    // is read only to get to the second.
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

void LogMemory(std::string_view when, const MemoryFigures& figures) {
    char line[240];
    std::snprintf(line, sizeof line,
                  "heap %.1f MB, atlas textures %.1f MB, sound samples %.1f MB, device chunks %.1f MB, resident %.1f MB",
                  Mb(HeapInUse()), Mb(figures.textureBytes), Mb(figures.sampleBytes), Mb(figures.chunkBytes),
                  Mb(ResidentBytes()));
    engine::LogInfo("memory (" + std::string(when) + "): " + line);
}
