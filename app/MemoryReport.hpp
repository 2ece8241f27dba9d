#pragma once
// One log line on the game's memory: the heap in use (malloc's own count), the atlas's textures, the
// sounds' samples and the process's resident size, e.g.
//   "memory (first frame): heap 31.4 MB, atlas textures 16.0 MB, sound samples 4.1 MB, device
//    chunks 2.3 MB, resident 171.2 MB"
// In a window the heap also holds what the system's graphics and sound libraries allocate, and the
// resident size their code and buffers; headless, the heap is the game's alone.
#include <cstddef>
#include <string_view>

struct MemoryFigures {
    std::size_t textureBytes = 0;  // the atlas pages as uploaded (0 headless)
    std::size_t sampleBytes = 0;   // rendered sound clips
    std::size_t chunkBytes = 0;    // sound converted for the device (0 without one)
};

void LogMemory(std::string_view when, const MemoryFigures& figures);
