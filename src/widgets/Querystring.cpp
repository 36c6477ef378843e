/*
 * Asks for one line of text in a small fixed-size dialog; OK copies the text into the caller's
 * string, while Cancel, Escape or closing the window leave that string as it was. The Cancel label
 * and the refusal message come from one text source shared by all forms, with English fallbacks
 * while none is set.
 */
#include "widgets/Querystring.h"

#include "widgets/Dialogs.h"
#include "widgets/TextLimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace widgets {

namespace {
TextSource& Texts()
{
    // One source for every form; SetTextSource replaces it for the forms built or shown
    // afterwards.
    static TextSource source;
    return source;
}
} // namespace

void TQueryForm::SetTextSource(TextSource source)
{
    Texts() = std::move(source);
}

TQueryForm::TQueryForm(QWidget* owner, QString* result, const QString& caption,
                       const QString& prompt, const QString& initialText)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(prompt, this)), Edit1(new QLineEdit(this)),
      Button1(new QPushButton(QStringLiteral("OK"), this)),
      Button2(new QPushButton(QStringLiteral("Cancel"), this)), m_result(result)
{
    setWindowTitle(caption);
    setFixedSize(354, 90);
    Label1->move(8, 8);
    Label1->adjustSize();
    // The edit keeps its natural height, below the prompt.
    Edit1->setGeometry(8, 24, 337, Edit1->sizeHint().height());
    // A longer text is refused whole, with a word, rather than cut.
    RefuseLongText(
        Edit1, kMostBoxCharacters,
        Texts() ? Texts()(546)
                : QStringLiteral("The text was not taken: this box holds at most 250 characters."),
        Texts() ? Texts()(1) : QStringLiteral("Error"));
    Edit1->setText(initialText);
    Button1->setGeometry(95, 56, 75, 25);
    Button1->setDefault(true);
    Button2->setGeometry(183, 56, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TQueryForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TQueryForm::Button2Click);
}

void TQueryForm::showEvent(QShowEvent* event)
{
    dialogs::CenterOnScreen(this);
    FormShow();
    QDialog::showEvent(event);
}

void TQueryForm::FormShow()
{
    // Read again at each show, so a text source set after construction still names the Cancel
    // button.
    if (Texts())
        Button2->setText(Texts()(245));
}

void TQueryForm::Button1Click()
{
    // A null result pointer just closes the dialog.
    if (m_result)
        *m_result = Edit1->text();
    accept();
}

void TQueryForm::Button2Click()
{
    // Cleared before rejecting, so nothing can write to the caller's string afterwards.
    m_result = nullptr;
    QDialog::reject();
}

void TQueryForm::reject()
{
    // Escape and the window's close button also arrive here, so every way out except OK goes
    // through Button2Click.
    Button2Click();
}

} // namespace widgets
