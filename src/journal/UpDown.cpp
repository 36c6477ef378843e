/*
 * Stacks two arrow buttons with no margins and turns each click into one Clicked signal carrying
 * its direction.
 */
#include "journal/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace journal {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), Up(new QToolButton(this)), Down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {Up, Down}) {
        button->setArrowType(button == Up ? Qt::UpArrow : Qt::DownArrow);
        // A held button keeps clicking, so the owner steps once per repeat. With no focus, the
        // caret stays in the box beside it.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(Up, &QToolButton::clicked, this, [this] { emit Clicked(true); });
    connect(Down, &QToolButton::clicked, this, [this] { emit Clicked(false); });
}

} // namespace journal
