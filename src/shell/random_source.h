#pragma once

#include <cstdint>
#include <random>

namespace tessaline {

// Where the player's random choices come from, so that a test or an author can make a run
// repeat itself.
class RandomSource {
  public:
    virtual ~RandomSource() = default;

    // A fraction from 0 up to, but not including, 1.
    virtual double Fraction() = 0;

    // A whole number from 0 to bound - 1 (0 when bound is below 2): the whole part of bound
    // times a fraction.
    int Below(int bound);
};

// The same numbers for the same seed, on every machine: the fractions are built from the
// 64-bit Mersenne Twister's own output, which the language fixes, rather than from a library's
// distributions, which it does not.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed);

    double Fraction() override;

  private:
    std::mt19937_64 engine_;
};

// A source started from the clock, for a run that need not repeat.
SeededRandom ClockSeededRandom();

}  // namespace tessaline
