#pragma once

#include "core/Language.h"
#include "core/MainSettings.h"
#include "core/MatchGridFill.h"
#include "core/ViewState.h"
#include "platform/Workbook.h"

#include <optional>
#include <vector>

namespace core {

// The shown view as a workbook: one sheet "Torvale" with the grid's first eleven columns,
// a header row and one row per record in the grid's order, in the grid's colours, framed
// with a medium line and ruled with thin ones. Every value is a text. Throws
// platform::ConvertError when a result cannot be split: nothing is exported then.
platform::Workbook ViewWorkbook(const ViewState& view, const MainSettings& colours,
                                const LanguageTable& texts,
                                const std::vector<MatchRecord>& records);

// A stored colour (0x00BBGGRR) as 0xRRGGBB; nothing for a value that is no plain colour.
std::optional<unsigned> RgbFromSetting(int value);

} // namespace core
