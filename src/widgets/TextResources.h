#pragma once

#include <QVariant>

class QUrl;

namespace widgets {

// Rich text names pictures and style sheets by address, and Qt reads local files for them
// unasked: a note holding <img src="file:///dev/zero"> would read without end. The rich-text
// boxes of this program answer their resource requests here: the program's own pictures
// (Qt resources, ":/..." or "qrc:") load, any other address gives an empty picture and is
// never opened.
QVariant OwnResourceOnly(const QUrl& name);

} // namespace widgets
