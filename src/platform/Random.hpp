// Seeded random draws; both ends of a range are included.
#pragma once

#include <cstdint>
#include <random>

namespace tt {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }

    int range(int lo, int hi) {
        if (hi < lo) std::swap(lo, hi);
        return std::uniform_int_distribution<int>(lo, hi)(gen_);
    }
    float range(float lo, float hi) {
        if (hi < lo) std::swap(lo, hi);
        // Both ends included: draw on a closed grid of 2^24 steps.
        uint32_t u = static_cast<uint32_t>(gen_() >> 40);  // 24 bits
        return lo + (hi - lo) * (static_cast<float>(u) / static_cast<float>((1u << 24) - 1));
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace tt
