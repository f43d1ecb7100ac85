/*
 * Converts a double to int by first clamping it to int's range, with NaN giving 0.
 */
#include "gui/widgets/common/truncated_int.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vestrel {

int truncatedInt(double x) {
    if (std::isnan(x))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(x, lo, hi));
}

} // namespace vestrel
