#pragma once

#include <QFont>
#include <QHash>
#include <QSet>
#include <QStaticText>
#include <QString>

namespace widgets {

// One-line texts laid out and measured in a face, kept for the run. Windows that open again
// and again show the same captions, names and scores in the same few faces, and laying a
// text out costs more than drawing it. The program paints from one thread.
class KeptTexts
{
  public:
    // The store of the program.
    static KeptTexts& Shared();

    // The layout of `text` in `font`. With `always` false a text gets its layout only when
    // asked for the second time: most texts of a list's first paint show once, and a plain
    // draw costs less than a layout; null then, and the caller draws it plainly.
    const QStaticText* Line(const QFont& font, const QString& text, bool always);
    // QFontMetrics(font).horizontalAdvance(text), measured once.
    int Advance(const QFont& font, const QString& text);

    // Forgets everything (tests; a change of the installed fonts).
    void Forget();

  private:
    struct Face
    {
        QHash<QString, QStaticText> lines;
        QSet<QString> askedOnce;
        QHash<QString, int> advances;
    };
    Face& FaceOf(const QFont& font);

    QHash<QFont, Face> m_faces;
    // The face asked for last: the next question is nearly always in the same one.
    QFont m_lastFont;
    Face* m_last = nullptr;
};

} // namespace widgets
