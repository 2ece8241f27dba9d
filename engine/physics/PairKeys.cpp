#include "engine/physics/PairKeys.hpp"

#include <algorithm>
#include <array>

namespace engine::physics_detail {

namespace {

constexpr size_t RADIX_BITS = 8;
constexpr size_t BUCKETS = size_t{1} << RADIX_BITS;
constexpr size_t DIGITS = 64 / RADIX_BITS;
// Below this a comparison sort beats clearing and scanning the histograms.
constexpr size_t RADIX_MIN = 512;

ContactPair ToPair(uint64_t key) {
    return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)};
}

}  // namespace

// LSD radix sort. Ids are small, so most digits are the same in every key: one counting pass finds
// them and their scatter passes are skipped (two or three passes remain for a few thousand colliders).
void SortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch) {
    const size_t n = keys.size();
    if (n < RADIX_MIN) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::array<std::array<size_t, BUCKETS>, DIGITS> histogram{};
    for (uint64_t k : keys) {
        for (size_t d = 0; d < DIGITS; ++d) ++histogram[d][(k >> (d * RADIX_BITS)) & (BUCKETS - 1)];
    }
    scratch.resize(n);
    uint64_t* from = keys.data();
    uint64_t* to = scratch.data();
    for (size_t d = 0; d < DIGITS; ++d) {
        auto& h = histogram[d];
        if (std::find(h.begin(), h.end(), n) != h.end()) continue;  // one bucket holds every key
        size_t sum = 0;
        for (size_t& c : h) {
            const size_t start = sum;
            sum += c;
            c = start;
        }
        const size_t shift = d * RADIX_BITS;
        for (size_t i = 0; i < n; ++i) to[h[(from[i] >> shift) & (BUCKETS - 1)]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) keys.swap(scratch);
}

void AppendDifference(const std::vector<uint64_t>& fresh, const std::vector<uint64_t>& old,
                      std::vector<ContactPair>& begun, std::vector<ContactPair>& ended) {
    size_t i = 0, j = 0;
    while (i < fresh.size() && j < old.size()) {
        if (fresh[i] < old[j]) {
            begun.push_back(ToPair(fresh[i++]));
        } else if (old[j] < fresh[i]) {
            ended.push_back(ToPair(old[j++]));
        } else {
            ++i;
            ++j;
        }
    }
    for (; i < fresh.size(); ++i) begun.push_back(ToPair(fresh[i]));
    for (; j < old.size(); ++j) ended.push_back(ToPair(old[j]));
}

}  // namespace engine::physics_detail
