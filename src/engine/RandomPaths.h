#pragma once

#include <cstdint>

namespace vantorel {

// The random numbers of the range of outcomes, written out here rather than taken from
// <random>: the standard fixes std::mt19937 but leaves std::normal_distribution to each
// library, so a seed would not give the same range everywhere.
//
// Every path has a stream of its own that depends only on the seed and the path's index,
// so the paths may be run in any order and on any number of threads.

// One step of splitmix64 (Steele, Lea and Flood; the constants of Vigna's reference code):
// advances the state by the golden-ratio gamma and returns the mixed state.
inline std::uint64_t splitMix64(std::uint64_t& state)
{
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// xoshiro256** 1.0 (Blackman and Vigna): 256 bits of state, period 2^256 - 1.
struct Xoshiro256 {
    std::uint64_t s[4] = {};

    static constexpr std::uint64_t rotl(std::uint64_t x, int k)
    {
        return (x << k) | (x >> (64 - k));
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }

    bool operator==(const Xoshiro256&) const = default;
};

// The generator of one path. A splitmix64 stream started at the seed gives one key; the
// path's own splitmix64 stream starts at key + path index, and its next four outputs fill
// the xoshiro state. splitmix64's output is a bijection of its state, so four consecutive
// outputs are never all zero; two paths would share a splitmix input only if their
// indices differed by a small multiple of the gamma, more than 2^60 apart.
Xoshiro256 pathGenerator(std::uint64_t seed, std::uint64_t pathIndex);

// A uniform number strictly between 0 and 1 from the top 53 bits: (k + 1/2) / 2^53, so
// that both tails are equally fine and the normal quantile never sees 0 or 1.
inline double openUniform(std::uint64_t bits)
{
    return (static_cast<double>(bits >> 11) + 0.5) * 0x1.0p-53;
}

// The standard normal quantile, Φ⁻¹(u) for 0 < u < 1, by Wichura's algorithm AS 241
// (PPND16, Applied Statistics 37, 1988), accurate to about 1e-16. The middle 85 % of u
// needs no logarithm; the tails need one logarithm and one square root. Returns ±infinity
// at 0 and 1 and NaN outside.
double normalQuantile(double u);

// The next standard normal number of a path's stream, by inversion of one uniform number:
// one draw per number, so every year of a path uses exactly one output of its generator.
inline double nextStandardNormal(Xoshiro256& generator)
{
    return normalQuantile(openUniform(generator.next()));
}

} // namespace vantorel
