#pragma once

#include <QUrl>

namespace core {

struct MainSettings;

// The live scores page on the product's web server: "/live.html" on the scheme, host and
// port of the update address, the one setting the match files use too. What the page's view
// may load and open is in LiveLinks.h.
QUrl LivePageUrl(const MainSettings& settings);

} // namespace core
