#pragma once

#include <QString>

namespace vantorel {

// The label of a chart's value-axis tick that stays short for every value: formatAxisTick's
// text wherever that is short (below a thousand million in size), and beyond it a compact
// scientific form with up to three significant digits, "1.5e12", which the "M" form would
// write with as many digits as the value has.
QString axisTickLabel(double value);

} // namespace vantorel
