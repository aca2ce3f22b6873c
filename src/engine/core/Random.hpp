#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.hpp"

namespace engine {

// Where random numbers come from. The game uses one process-wide source, seeded
// from --seed or the clock; tests install a seeded or scripted one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t NextU32() = 0;
};

// xoshiro128**: small, fast and the same sequence on every platform.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32() override;

private:
    uint32_t m_s[4] = {};
};

// Ranges are explicit about their ends; an empty range gives its lower end.
class Random {
public:
    explicit Random(RandomSource& source) : m_source(&source) {}

    // [minInclusive, maxExclusive)
    int IntExclusive(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]
    int IntInclusive(int minInclusive, int maxInclusive);
    int64_t Int64Inclusive(int64_t minInclusive, int64_t maxInclusive);
    // [min, max], like a slider's value.
    float FloatInclusive(float min, float max);
    // [0, 1]
    float Value01();
    // A point inside or on the unit sphere, every point equally likely.
    Vector3 InsideUnitSphere();
    uint32_t Bits() { return m_source->NextU32(); }

    // The process-wide generator. Range(int, int) excludes its upper end and
    // Range(float, float) includes it, as the game's code expects.
    static Random& Global();
    static int Range(int minInclusive, int maxExclusive) { return Global().IntExclusive(minInclusive, maxExclusive); }
    static float Range(float min, float max) { return Global().FloatInclusive(min, max); }
    static float value() { return Global().Value01(); }
    static Vector3 insideUnitSphere() { return Global().InsideUnitSphere(); }
    static void SetSeed(uint64_t seed);
    // Installs a source (tests); null restores the seeded default.
    static void Install(std::shared_ptr<RandomSource> source);

private:
    uint32_t Below(uint32_t bound);
    RandomSource* m_source;
};

} // namespace engine
