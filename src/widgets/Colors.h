#pragma once

#include <QColor>

namespace widgets {

// Stored colours are 0x00BBGGRR: red in the low byte.
inline QColor ColorFromSetting(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace widgets
