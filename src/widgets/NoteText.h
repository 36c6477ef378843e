#pragma once

#include <QString>
#include <QTextEdit>

#include <functional>

class QPoint;

namespace widgets {

// The text box of a note, shown or edited: it loads no pictures or style sheets that the
// note or a pasted text names, but the program's own.
class NoteBox : public QTextEdit
{
  public:
    using QTextEdit::QTextEdit;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// Puts a stored note into a text box: a note with markup as rich text, any other text (an
// old note, one typed into the file by hand) as it stands.
void ShowNote(QTextEdit* box, const QString& note);

// Shows the web and mail addresses typed in the box's text as links (underlined, in the link
// colour; the text itself is not changed) and hands the address of a link under a left-button
// press to `open`: a typed address, or a link that the rich text holds. The press still places
// the caret as usual.
void MakeLinksClickable(QTextEdit* box, std::function<void(const QString& link)> open);

// The link at a point of the box's viewport, or an empty text.
QString LinkAt(const QTextEdit* box, const QPoint& viewportPoint);

} // namespace widgets
