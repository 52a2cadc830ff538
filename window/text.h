#pragma once

// The analysis speaks UTF-8 (std::string); Qt's widgets take UTF-16. Every
// text the window shows passes through here.

#include <QString>
#include <string_view>

inline QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
