#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {

// Texts of the language table by entry number.
using TextSource = std::function<QString(int entry)>;

// Asks for one line of text. OK writes the field into the caller's text; Cancel and Esc leave
// it as it was, so callers pass an empty text and act only on a non-empty one.
class TQueryForm : public QDialog
{
    Q_OBJECT
  public:
    TQueryForm(QWidget* owner, QString* result, const QString& caption, const QString& prompt,
               const QString& initialText);

    // Where the dialog takes its language texts from; set once when the language table exists.
    static void SetTextSource(TextSource source);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow();
    void Button1Click();
    void Button2Click();

    void reject() override; // Esc cancels

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QString* m_result;
};

} // namespace widgets
