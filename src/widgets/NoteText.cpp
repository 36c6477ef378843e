/*
 * Shows notes in text boxes and makes the web and mail addresses typed in them clickable. Links
 * come from core::FindNoteLinks, which runs on each text block both in the highlighter, whose
 * formats change only how the text is drawn, and in LinkAt, which maps a viewport point to an
 * offset in a block; so what is underlined is what clicks. LinkClicks watches the viewport's mouse
 * events, swapping the cursor over links and handing a link under a left press to the caller's
 * function.
 */
#include "widgets/NoteText.h"

#include "core/Notes.h"
#include "widgets/TextResources.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace widgets {

namespace {

// Underlines the typed addresses, for the eye only: the stored text stays as the user wrote it.
class LinkHighlighter : public QSyntaxHighlighter
{
  public:
    LinkHighlighter(QTextDocument* document, const QColor& color) : QSyntaxHighlighter(document)
    {
        m_format.setFontUnderline(true);
        m_format.setForeground(color);
    }

  protected:
    void highlightBlock(const QString& text) override
    {
        // Link offsets are within the block, which is what setFormat expects.
        for (const core::NoteLink& link : core::FindNoteLinks(text))
            setFormat(int(link.start), int(link.length), m_format);
    }

  private:
    QTextCharFormat m_format;
};

class LinkClicks : public QObject
{
  public:
    // Parented to the box, so the filter is deleted with it; the viewport's own cursor is kept to
    // restore when the mouse leaves a link.
    LinkClicks(QTextEdit* box, std::function<void(const QString&)> open)
        : QObject(box), m_box(box), m_open(std::move(open)), m_cursor(box->viewport()->cursor())
    {
        // Without mouse tracking, moves would reach the filter only while a button is held, and
        // hovering would not change the cursor.
        box->viewport()->setMouseTracking(true);
        box->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool overLink = !LinkAt(m_box, mouse->position().toPoint()).isEmpty();
            m_box->viewport()->setCursor(overLink ? QCursor(Qt::PointingHandCursor) : m_cursor);
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QString link = LinkAt(m_box, mouse->position().toPoint());
                if (!link.isEmpty())
                    m_open(link);
            }
        }
        // Returning false lets the text edit handle every event as well, so a press still places
        // the caret.
        return false;
    }

  private:
    QTextEdit* m_box;
    std::function<void(const QString&)> m_open;
    QCursor m_cursor;
};

} // namespace

QVariant NoteBox::loadResource(int, const QUrl& name)
{
    return OwnResourceOnly(name);
}

void ShowNote(QTextEdit* box, const QString& note)
{
    if (Qt::mightBeRichText(note))
        box->setHtml(note);
    else
        box->setPlainText(note);
}

void MakeLinksClickable(QTextEdit* box, std::function<void(const QString& link)> open)
{
    // Both objects have parents (the document, the box), so nothing here needs deleting.
    new LinkHighlighter(box->document(), box->palette().color(QPalette::Link));
    new LinkClicks(box, std::move(open));
}

QString LinkAt(const QTextEdit* box, const QPoint& viewportPoint)
{
    // An anchor that the rich text holds wins over any typed address.
    const QString anchor = box->anchorAt(viewportPoint);
    if (!anchor.isEmpty())
        return anchor;
    // Adding the scroll bar values turns the viewport point into a document point: scrolled down
    // 40 pixels, viewport point (10, 5) is document point (10, 45).
    const QPointF documentPoint = viewportPoint + QPointF(box->horizontalScrollBar()->value(),
                                                          box->verticalScrollBar()->value());
    const QTextDocument* document = box->document();
    const int position = document->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
    // ExactHit gives -1 when the point is not on a character, for example past the end of a line.
    if (position < 0)
        return {};
    const QTextBlock block = document->findBlock(position);
    const qsizetype offset = position - block.position();
    const QString text = block.text();
    for (const core::NoteLink& link : core::FindNoteLinks(text)) {
        // The end is exclusive: a link starting at 4 with length 10 covers offsets 4 to 13.
        if (offset >= link.start && offset < link.start + link.length)
            return text.mid(link.start, link.length);
    }
    return {};
}

} // namespace widgets
