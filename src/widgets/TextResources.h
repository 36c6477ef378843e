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

// Labels show data (names, places, texts from update files) and none of them is meant as
// rich text, which Qt guesses from a tag and lays out with the files it names: from here on
// every label of the application shows its text as it stands. Installed once at start.
void ShowEveryLabelAsPlainText();

} // namespace widgets
