#pragma once
// Private to engine/physics: pairs as sortable 64-bit keys (smaller id in the high half).
#include <cstdint>
#include <vector>

#include "engine/physics/TriggerWorld.hpp"

namespace engine::physics_detail {

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
}

// Ascending; scratch is reused between calls so a steady state allocates nothing.
void SortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch);

// Both inputs sorted, without repeats. Keys in both cancel (a pair that only changed owner); the rest
// of `fresh` is appended to begun and the rest of `old` to ended, so both appended runs are sorted.
void AppendDifference(const std::vector<uint64_t>& fresh, const std::vector<uint64_t>& old,
                      std::vector<ContactPair>& begun, std::vector<ContactPair>& ended);

}  // namespace engine::physics_detail
