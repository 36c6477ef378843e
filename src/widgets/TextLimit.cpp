#include "widgets/TextLimit.h"

#include "widgets/Dialogs.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace widgets {

namespace {

class LengthLimit : public QValidator
{
  public:
    LengthLimit(int most, QObject* parent) : QValidator(parent), m_most(most) {}

    State validate(QString& input, int&) const override
    {
        return input.size() > m_most ? Invalid : Acceptable;
    }

  private:
    int m_most;
};

} // namespace

void RefuseLongText(QLineEdit* box, int most, const QString& message, const QString& caption)
{
    // Beyond the box's own maximum the text would be cut before the limit sees it.
    box->setMaxLength(std::max(box->maxLength(), most + 1));
    box->setValidator(new LengthLimit(most, box));
    // The box reports the refusal before it undoes the edit: the message is posted.
    auto pending = std::make_shared<bool>(false);
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, pending, message, caption] {
        if (std::exchange(*pending, true))
            return;
        QMetaObject::invokeMethod(
            box,
            [box, pending, message, caption] {
                *pending = false;
                dialogs::ShowError(box->window(), message, caption);
            },
            Qt::QueuedConnection);
    });
}

} // namespace widgets
