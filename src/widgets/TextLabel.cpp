#include "widgets/TextLabel.h"

#include "widgets/KeptTexts.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace widgets {

namespace {

// Enough for the captions of every window, each in a few faces.
constexpr qsizetype kMostKeptSizes = 2048;

struct TextKey
{
    QFont font;
    QString text;
    int alignment = 0;
    int format = 0;
    bool operator==(const TextKey& other) const
    {
        return alignment == other.alignment && format == other.format && text == other.text &&
               font == other.font;
    }
    friend size_t qHash(const TextKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.font, key.alignment, key.format);
    }
};

QHash<TextKey, QSize>& KeptSizes()
{
    static QHash<TextKey, QSize> sizes;
    return sizes;
}

// A label whose text is plain and shows as given: its size and its picture depend on nothing
// but its font, text and alignment.
bool ShowsPlainText(const QLabel& label)
{
    if (label.wordWrap() || label.indent() != -1 || label.margin() != 0 ||
        label.frameWidth() != 0 || label.buddy() || !label.contentsMargins().isNull() ||
        label.hasHeightForWidth())
        return false;
    if (!label.pixmap().isNull() || !label.picture().isNull() || label.movie())
        return false;
    switch (label.textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        return !Qt::mightBeRichText(label.text());
    default:
        return false;
    }
}

// One line of text, left to right, that the label's style draws plainly in its place.
bool DrawsOneLine(const TextLabel& label)
{
    if (!ShowsPlainText(label) || !label.isEnabled() || label.isRightToLeft() ||
        (label.alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft ||
        label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
        return false;
    // Other styles may draw a label's text their own way.
    const QStyle* style = label.style();
    if (style->name() != QLatin1String("fusion") || style->inherits("QStyleSheetStyle"))
        return false;
    const QString& text = label.text();
    if (text.isEmpty() || text.isRightToLeft())
        return false;
    for (QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

} // namespace

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (!DrawsOneLine(*this)) {
        QLabel::paintEvent(event);
        return;
    }
    const QStaticText* line = KeptTexts::Shared().Line(font(), text(), true);
    // Where the style puts the line: at the left of the label, moved down by the room the
    // vertical alignment leaves, in the label's text colour.
    const QRect room = contentsRect();
    const qreal height = line->size().height();
    qreal down = 0;
    if (alignment() & Qt::AlignBottom)
        down = room.height() - height;
    else if (alignment() & Qt::AlignVCenter)
        down = (room.height() - height) / 2;
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    painter.drawStaticText(QPointF(room.left(), room.top() + down), *line);
}

void FitToText(QLabel* label)
{
    if (!ShowsPlainText(*label) || label->minimumSize() != QSize(0, 0) ||
        label->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) {
        label->adjustSize();
        return;
    }
    const TextKey key{label->font(), label->text(), int(label->alignment()),
                      int(label->textFormat())};
    QHash<TextKey, QSize>& sizes = KeptSizes();
    const auto kept = sizes.constFind(key);
    if (kept != sizes.cend()) {
        label->resize(*kept);
        return;
    }
    label->adjustSize();
    if (sizes.size() >= kMostKeptSizes)
        sizes.clear();
    sizes.insert(key, label->size());
}

void ForgetLaidOutLabels()
{
    KeptSizes().clear();
    KeptTexts::Shared().Forget();
}

} // namespace widgets
