#include "shell/random_source.h"

#include <chrono>

#include "shell/helpers.h"

namespace tessaline {

int RandomSource::Below(int bound) {
    if (bound < 2) {
        return 0;
    }
    // A fraction just below 1 may round up to the bound itself when multiplied.
    return Clamp(static_cast<int>(bound * Fraction()), 0, bound - 1);
}

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

double SeededRandom::Fraction() {
    // The top 53 bits fill a double's mantissa exactly.
    constexpr double kScale = 1.0 / static_cast<double>(std::uint64_t{1} << 53);
    return static_cast<double>(engine_() >> 11) * kScale;
}

SeededRandom ClockSeededRandom() {
    return SeededRandom(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace tessaline
