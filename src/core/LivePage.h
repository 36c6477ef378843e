#pragma once

#include <QUrl>

namespace core {

struct MainSettings;

// The live scores page on the product's web server: "/live.html" on the scheme, host and
// port of the update address, the one setting the match files use too.
QUrl LivePageUrl(const MainSettings& settings);

// What the live page's browser does with an address it is asked to open. The browser stays on
// the server's own pages (same scheme, host and port as the page); a web or mail link the user
// clicked to anywhere else goes to the user's own browser; any other navigation is dropped.
enum class LiveLink { Load, OpenOutside, Refuse };
LiveLink ClassifyLiveLink(const QUrl& target, const QUrl& page, bool userClicked);

} // namespace core
