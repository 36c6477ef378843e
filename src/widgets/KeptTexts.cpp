/*
 * Keeps prepared QStaticText lines and measured advances per font in one shared store. The last
 * font's face is remembered, so repeated calls with one font skip the hash lookup. Unless `always`
 * is set, Line prepares a text only on its second request, so one-off texts cost no preparation.
 * Each map is emptied whole once it is full.
 */
#include "widgets/KeptTexts.h"

#include <QFontMetrics>

namespace widgets {

namespace {
// Enough for the texts of several screens in a face; past it the face starts afresh.
constexpr qsizetype kMostTextsPerFace = 4096;
// Faces come from a handful of windows; past this many the store starts afresh.
constexpr qsizetype kMostFaces = 32;

template <typename Store> void MakeRoom(Store& store)
{
    if (store.size() >= kMostTextsPerFace)
        store.clear();
}
} // namespace

KeptTexts& KeptTexts::Shared()
{
    static KeptTexts texts;
    return texts;
}

KeptTexts::Face& KeptTexts::FaceOf(const QFont& font)
{
    if (m_last && font == m_lastFont)
        return *m_last;
    // The faces are cleared only when a new font would pass the limit; a font already kept leaves
    // the store as it is.
    if (m_faces.size() >= kMostFaces && !m_faces.contains(font))
        m_faces.clear();
    m_lastFont = font;
    m_last = &m_faces[font];
    return *m_last;
}

const QStaticText* KeptTexts::Line(const QFont& font, const QString& text, bool always)
{
    Face& face = FaceOf(font);
    const auto kept = face.lines.constFind(text);
    if (kept != face.lines.cend())
        return &*kept;
    if (!always) {
        MakeRoom(face.askedOnce);
        if (!face.askedOnce.contains(text)) {
            face.askedOnce.insert(text);
            // The first request only records the text, and the caller gets no prepared line.
            return nullptr;
        }
    }
    MakeRoom(face.lines);
    QStaticText line(text);
    line.setTextFormat(Qt::PlainText);
    line.setPerformanceHint(QStaticText::AggressiveCaching);
    line.prepare(QTransform(), font);
    return &*face.lines.insert(text, line);
}

int KeptTexts::Advance(const QFont& font, const QString& text)
{
    Face& face = FaceOf(font);
    const auto kept = face.advances.constFind(text);
    if (kept != face.advances.cend())
        return *kept;
    MakeRoom(face.advances);
    return *face.advances.insert(text, QFontMetrics(font).horizontalAdvance(text));
}

void KeptTexts::Forget()
{
    m_faces.clear();
    m_last = nullptr;
    m_lastFont = QFont();
}

} // namespace widgets
