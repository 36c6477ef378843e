#pragma once

#include "platform/FormatSettings.h"

namespace testsupport {

// The program's decimal separator for a scope; the one before comes back after it.
class DecimalSeparatorScope
{
  public:
    explicit DecimalSeparatorScope(QChar separator)
        : m_saved(platform::FormatSettings::DecimalSeparator())
    {
        platform::FormatSettings::SetDecimalSeparator(separator);
    }
    ~DecimalSeparatorScope() { platform::FormatSettings::SetDecimalSeparator(m_saved); }
    DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
    DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

  private:
    QChar m_saved;
};

} // namespace testsupport
