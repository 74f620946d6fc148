#include "store/core/ProgressSink.h"

#include <cmath>

namespace tv {

int RoundHalfToEven(double x) {
    // Spelled out rather than left to the floating-point rounding mode.
    const double floor = std::floor(x);
    const double fraction = x - floor;
    auto result = static_cast<long long>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
    return static_cast<int>(result);
}

} // namespace tv
