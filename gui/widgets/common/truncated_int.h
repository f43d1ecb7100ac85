#pragma once

namespace vestrel {

// A figure for Qt's integer drawing calls, truncated toward zero. Values set
// straight into a widget can lie far outside int's range or be NaN: they are
// clamped (NaN gives 0), so the conversion is always defined.
int truncatedInt(double x);

} // namespace vestrel
