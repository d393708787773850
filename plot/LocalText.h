#pragma once

#include <QString>

#include <string>
#include <string_view>

// The tool's texts are bytes in the locale's encoding, as the result files
// hold them; Qt's are UTF-16.
inline QString FromText(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToText(const QString& text) { return text.toLocal8Bit().toStdString(); }
