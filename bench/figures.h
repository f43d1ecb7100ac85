// What the benchmarks share: taking one measure against another, and printing
// the rows of the figures table in bench/README.md.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs each of `sides` once per round, in turn (A, B, A, B ...), `warmUp`
// rounds unrecorded and then `rounds` recorded, and returns each side's
// results in round order. Taken in turn, a change in the machine's load falls
// on both sides of a round instead of on one side of the comparison. A side is
// given the round's number.
template <typename Result>
std::vector<std::vector<Result>> alternate(int warmUp, int rounds,
                                           const std::vector<std::function<Result(int)>>& sides) {
    std::vector<std::vector<Result>> results(sides.size());
    for (int round = 0; round < warmUp + rounds; ++round) {
        for (size_t side = 0; side < sides.size(); ++side) {
            Result result = sides[side](round);
            if (round >= warmUp)
                results[side].push_back(std::move(result));
        }
    }
    return results;
}

// A measure against another taken in the same rounds: the median of each and
// the median of the ratios round by round. The ratio of the two medians could
// set a quiet round of one side against a loaded round of the other.
struct Comparison {
    double measured = 0;
    double against = 0;
    double ratio = 0;
};

inline Comparison compare(const std::vector<double>& measured, const std::vector<double>& against) {
    std::vector<double> ratios;
    for (size_t i = 0; i < measured.size() && i < against.size(); ++i)
        if (against[i] > 0)
            ratios.push_back(measured[i] / against[i]);
    return {median(measured), median(against), median(ratios)};
}

// Rows of the table: figure | measured | against | ratio | target | met.
inline std::string amount(double value, const char* unit) {
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

// A figure on its own; a target, when given, is the limit it must stay below.
inline void row(std::FILE* out, const char* figure, double value, const char* unit,
                double below = 0) {
    std::fprintf(out, "| %s | %s | | |", figure, amount(value, unit).c_str());
    if (below > 0)
        std::fprintf(out, " < %g %s | %s |\n", below, unit, value < below ? "yes" : "no");
    else
        std::fprintf(out, " | |\n");
}

// A figure against another; a target, when given, is the most the ratio may be.
inline void row(std::FILE* out, const char* figure, const Comparison& figures, const char* unit,
                double ratioAtMost = 0) {
    std::fprintf(out, "| %s | %s | %s | %.2fx |", figure, amount(figures.measured, unit).c_str(),
                 amount(figures.against, unit).c_str(), figures.ratio);
    if (ratioAtMost > 0)
        std::fprintf(out, " ≤ %gx | %s |\n", ratioAtMost,
                     figures.ratio <= ratioAtMost ? "yes" : "no");
    else
        std::fprintf(out, " | |\n");
}

} // namespace bench
