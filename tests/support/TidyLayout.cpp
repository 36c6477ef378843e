/*
 * Checks a window's layout through non-fatal test expectations, each tagged with the control's
 * object name. ExpectTidyLayout gathers the window's named, visible controls and applies every
 * rule to each one; the overlap check compares only controls that share a parent. ExpectCutName
 * inspects one elided label: its text prefix, the trailing ellipsis, a single line, the text's
 * pixel width against the label's contents rect less its horizontal margins, and that no direct
 * child overlaps that room.
 */
#include "support/TidyLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Every control the window shows, without the parts inside Qt's composite widgets.
QList<QWidget*> ShownControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Unnamed widgets and names starting with qt_ are Qt's inner parts. isVisibleTo also drops
        // controls hidden through a hidden ancestor.
        if (!name.isEmpty() && !name.startsWith("qt_") && w->isVisibleTo(window))
            controls << w;
    }
    return controls;
}

} // namespace

void ExpectTidyLayout(QWidget* window)
{
    const QList<QWidget*> controls = ShownControls(window);
    for (QWidget* w : controls) {
        const std::string name = w->objectName().toStdString();
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << name;
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << name;
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
            qobject_cast<QLabel*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << name;
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // A button must be more than its text width plus 8 pixels wide; for example, text 60
            // pixels wide needs a width of at least 69.
            EXPECT_GT(w->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
                << name;
        }
        // Both orders of a pair are visited, so one overlap fails twice, once named from each
        // side.
        for (QWidget* other : controls) {
            if (other == w || other->parentWidget() != w->parentWidget())
                continue;
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << name << " and " << other->objectName().toStdString();
        }
    }
}

void ExpectCutName(const QLabel* label, const QString& start)
{
    const std::string name = label->objectName().toStdString();
    const QString text = label->text();
    EXPECT_TRUE(text.startsWith(start)) << name << ": " << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith(QChar(0x2026))) << name;
    EXPECT_FALSE(text.contains('\n') || text.contains('\t')) << name;
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(text), room.width()) << name;
    for (const QWidget* child : label->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(child->geometry().intersects(room))
            << name << " under " << child->objectName().toStdString();
}

} // namespace testsupport
