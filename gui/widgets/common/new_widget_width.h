#pragma once

namespace vestrel {

// The width Qt gives a widget made without a parent. Looks that are sized from
// a widget's width when it is made use this instead, so a widget made under
// its parent (100 px wide at first) looks as one made apart and placed later.
constexpr int newWidgetWidth = 640;

} // namespace vestrel
