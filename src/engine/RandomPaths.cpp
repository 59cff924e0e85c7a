/*
 * Seeds one Xoshiro256 generator per path and maps a uniform probability to a standard normal
 * value. The mapping picks one of three regions (central, near tail or far tail) and divides two
 * degree-seven polynomials evaluated by Horner's rule. Each generator's state depends only on the
 * seed and the path index, so paths can be seeded in any order or split across threads.
 */
#include "engine/RandomPaths.h"

#include <cmath>
#include <limits>

namespace vantorel {

namespace {

// Horner's rule over eight coefficients, the constant term first.
double polynomial(const double (&c)[8], double x)
{
    return ((((((c[7] * x + c[6]) * x + c[5]) * x + c[4]) * x + c[3]) * x + c[2]) * x + c[1]) * x +
           c[0];
}

// The coefficients of AS 241, as published.
constexpr double CentralNumerator[8] = {
    3.3871328727963666080e0,  1.3314166789178437745e+2, 1.9715909503065514427e+3,
    1.3731693765509461125e+4, 4.5921953931549871457e+4, 6.7265770927008700853e+4,
    3.3430575583588128105e+4, 2.5090809287301226727e+3,
};
constexpr double CentralDenominator[8] = {
    1.0,
    4.2313330701600911252e+1,
    6.8718700749205790830e+2,
    5.3941960214247511077e+3,
    2.1213794301586595867e+4,
    3.9307895800092710610e+4,
    2.8729085735721942674e+4,
    5.2264952788528545610e+3,
};
constexpr double NearNumerator[8] = {
    1.42343711074968357734e0,  4.63033784615654529590e0,  5.76949722146069140550e0,
    3.64784832476320460504e0,  1.27045825245236838258e0,  2.41780725177450611770e-1,
    2.27238449892691845833e-2, 7.74545014278341407640e-4,
};
constexpr double NearDenominator[8] = {
    1.0,
    2.05319162663775882187e0,
    1.67638483018380384940e0,
    6.89767334985100004550e-1,
    1.48103976427480074590e-1,
    1.51986665636164571966e-2,
    5.47593808499534494600e-4,
    1.05075007164441684324e-9,
};
constexpr double FarNumerator[8] = {
    6.65790464350110377720e0,  5.46378491116411436990e0,  1.78482653991729133580e0,
    2.96560571828504891230e-1, 2.65321895265761230930e-2, 1.24266094738807843860e-3,
    2.71155556874348757815e-5, 2.01033439929228813265e-7,
};
constexpr double FarDenominator[8] = {
    1.0,
    5.99832206555887937690e-1,
    1.36929880922735805310e-1,
    1.48753612908506148525e-2,
    7.86869131145613259100e-4,
    1.84631831751005468180e-5,
    1.42151175831644588870e-7,
    2.04426310338993978564e-15,
};

} // namespace

Xoshiro256 pathGenerator(std::uint64_t seed, std::uint64_t pathIndex)
{
    std::uint64_t keyState = seed;
    // The seed is mixed once and the path index added, so neighbouring indices start distinct
    // streams; successive splitMix64 calls on that state fill the four words.
    std::uint64_t state = splitMix64(keyState) + pathIndex;
    Xoshiro256 generator;
    for (std::uint64_t& word : generator.s)
        word = splitMix64(state);
    return generator;
}

double normalQuantile(double u)
{
    // Written negated so that NaN, which fails both comparisons, also yields NaN; for example u =
    // 1.5 gives NaN.
    if (!(u >= 0 && u <= 1))
        return std::numeric_limits<double>::quiet_NaN();
    const double q = u - 0.5;
    // The central region covers u from 0.075 to 0.925; r is 0.425² − q², so it runs from 0 at the
    // region's edges to 0.180625 at u = 0.5.
    if (std::abs(q) <= 0.425) {
        const double r = 0.180625 - q * q;
        return q * polynomial(CentralNumerator, r) / polynomial(CentralDenominator, r);
    }
    // The distance to the nearer end; u = 0 or 1 gives 0, which returns an infinity before log(0)
    // is taken.
    const double tail = q < 0 ? u : 1.0 - u;
    if (tail <= 0)
        return q < 0 ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    double r = std::sqrt(-std::log(tail));
    double value = 0;
    // r ≤ 5 means tail ≥ e^−25; smaller tails use the far coefficients. The sign is restored last
    // by symmetry.
    if (r <= 5.0) {
        r -= 1.6;
        value = polynomial(NearNumerator, r) / polynomial(NearDenominator, r);
    } else {
        r -= 5.0;
        value = polynomial(FarNumerator, r) / polynomial(FarDenominator, r);
    }
    return q < 0 ? -value : value;
}

} // namespace vantorel
