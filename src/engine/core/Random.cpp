/*
 * Produces the engine's random numbers: a seeded generator supplies 32-bit draws, and Random turns
 * them into ranges, floats and points. Integer ranges go through Below where their size fits in 32
 * bits, and floats are built on Value01, which uses Below too. A process-wide pair of source and
 * Random serves the static helpers, and Install swaps both together. Some calls may take several
 * draws, so the count used depends on the values drawn.
 */
#include "engine/core/Random.hpp"

namespace engine {

namespace {

// Advances x through the reference, so successive calls give different words from one seed.
uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 31, since shifting a 32-bit value by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Members are initialised in declaration order, so source must stay above random, which is built
// from it.
struct GlobalState {
    std::shared_ptr<RandomSource> source = std::make_shared<SeededRandom>(0x5EED);
    Random random{*source};
};

GlobalState& G()
{
    static GlobalState g;
    return g;
}

} // namespace

void SeededRandom::Seed(uint64_t seed)
{
    uint64_t x = seed;
    uint64_t a = SplitMix(x);
    uint64_t b = SplitMix(x);
    m_s[0] = static_cast<uint32_t>(a);
    m_s[1] = static_cast<uint32_t>(a >> 32);
    m_s[2] = static_cast<uint32_t>(b);
    m_s[3] = static_cast<uint32_t>(b >> 32);
    // Shifts, rotations and xors turn an all-zero state into itself, and the generator would
    // return 0 forever.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0)
        m_s[0] = 1;
}

uint32_t SeededRandom::NextU32()
{
    uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

uint32_t Random::Below(uint32_t bound)
{
    // Lemire's method: unbiased, one multiply in the common case.
    uint64_t m = static_cast<uint64_t>(m_source->NextU32()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound. For bound 6 it is 4, so products whose low half is 0 to 3 are
        // drawn again, which leaves each result equally many draws.
        uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(m_source->NextU32()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Random::IntExclusive(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, because INT_MAX - INT_MIN overflows an int.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int Random::IntInclusive(int minInclusive, int maxInclusive)
{
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // The full int range has 2^32 values, one more than Below can take, so there a raw draw is the
    // offset.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    if (span > UINT32_MAX)
        return static_cast<int>(minInclusive + static_cast<int64_t>(m_source->NextU32()));
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(static_cast<uint32_t>(span))));
}

int64_t Random::Int64Inclusive(int64_t minInclusive, int64_t maxInclusive)
{
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // Unsigned subtraction gives the true distance even where the signed one would overflow.
    uint64_t span = static_cast<uint64_t>(maxInclusive) - static_cast<uint64_t>(minInclusive);
    if (span < UINT32_MAX)
        return minInclusive + static_cast<int64_t>(Below(static_cast<uint32_t>(span + 1)));
    // Wide ranges: rejection on 64 bits.
    uint64_t limit = span == UINT64_MAX ? UINT64_MAX : span + 1;
    for (;;) {
        uint64_t r = (static_cast<uint64_t>(m_source->NextU32()) << 32) | m_source->NextU32();
        if (span == UINT64_MAX)
            return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + r);
        // The largest multiple of limit that fits. Draws at or above it are rejected, because r %
        // limit would favour the low remainders.
        uint64_t zone = UINT64_MAX - (UINT64_MAX % limit);
        if (r < zone)
            return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + r % limit);
    }
}

float Random::Value01()
{
    // 24 random bits over [0, 2^24], both ends reachable.
    return static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
}

float Random::FloatInclusive(float min, float max)
{
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min))
        return min;
    return min + (max - min) * Value01();
}

Vector3 Random::InsideUnitSphere()
{
    // Rejection from the enclosing cube: about two tries in three are kept,
    // and the sequence is the same on every platform.
    for (;;) {
        Vector3 p(FloatInclusive(-1.0f, 1.0f), FloatInclusive(-1.0f, 1.0f), FloatInclusive(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Random& Random::Global() { return G().random; }

void Random::SetSeed(uint64_t seed)
{
    auto seeded = std::make_shared<SeededRandom>(seed);
    Install(seeded);
}

void Random::Install(std::shared_ptr<RandomSource> source)
{
    GlobalState& g = G();
    g.source = source ? std::move(source) : std::make_shared<SeededRandom>(0x5EED);
    // Random holds a bare pointer into the source, so it must be rebound whenever the source is
    // replaced. Assigning in place keeps references from Global() valid.
    g.random = Random(*g.source);
}

} // namespace engine
