/*
 * Scales the listed pixel metrics of the underlying style by the factor fixed at construction and
 * passes the rest through unchanged.
 */
#include "ScaledStyle.h"

#include "WindowScale.h"

#include <algorithm>
#include <iterator>

namespace {

// The sizes that belong with a caption's text.
constexpr QStyle::PixelMetric ScaledMetrics[] = {
    QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_ExclusiveIndicatorHeight, QStyle::PM_IndicatorWidth,
    QStyle::PM_IndicatorHeight,         QStyle::PM_RadioButtonLabelSpacing,  QStyle::PM_CheckBoxLabelSpacing,
    QStyle::PM_SmallIconSize,           QStyle::PM_ButtonIconSize,           QStyle::PM_ToolBarIconSize,
};

}  // namespace

// Without a base style, the proxy follows the application's.
ScaledStyle::ScaledStyle(double scale) : scale_(scale) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int designed = QProxyStyle::pixelMetric(metric, option, widget);
  if (std::find(std::begin(ScaledMetrics), std::end(ScaledMetrics), metric) == std::end(ScaledMetrics))
    return designed;
  // At least one pixel: a short length at a small scale could otherwise come to 0, and the
  // indicator or icon would vanish.
  return std::max(1, ScaledLength(designed, scale_));
}
