#pragma once

#include <QProxyStyle>

// The application's style with its indicators and icons at the window's
// scale: the radio circles, check boxes and the buttons' icons shrink and
// grow with the captions beside them, as the designed places do.
class ScaledStyle final : public QProxyStyle {
 public:
  explicit ScaledStyle(double scale);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;

 private:
  double scale_;
};
