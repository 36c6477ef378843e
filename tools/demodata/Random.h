#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace demo {

// SplitMix64 with our own range helpers: the same seed gives the same data on every
// platform and standard library (the std distributions are not portable).
class Random
{
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n-1; 0 when n is not positive.
    int Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint64_t(n)); }
    // lo .. hi, both included.
    int Between(int lo, int hi) { return hi <= lo ? lo : lo + Below(hi - lo + 1); }
    // [0, 1)
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Unit() < p; }
    // Roughly normal: the sum of four uniforms, scaled to the given spread.
    double Bell(double mean, double spread)
    {
        return mean + (Unit() + Unit() + Unit() + Unit() - 2.0) * spread * 1.7320508;
    }

    template <class Container> const auto& Pick(const Container& items)
    {
        return *std::next(std::begin(items), Below(int(std::size(items))));
    }

    template <class T> void Shuffle(std::vector<T>& items)
    {
        for (int i = int(items.size()) - 1; i > 0; --i)
            std::swap(items[i], items[Below(i + 1)]);
    }

    template <class T> T Pick(std::initializer_list<T> items)
    {
        return *(items.begin() + Below(int(items.size())));
    }

    // An index chosen with probability proportional to its weight.
    template <class Container> int Weighted(const Container& weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int roll = Below(total);
        int index = 0;
        for (int w : weights) {
            if (roll < w)
                return index;
            roll -= w;
            ++index;
        }
        return 0;
    }

  private:
    std::uint64_t m_state;
};

} // namespace demo
