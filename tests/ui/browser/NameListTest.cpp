#include "widgets/PickerParts.h"

#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Names that fold alike in different ways: A to Z, letters of other alphabets, a sign that
// folds to an ASCII letter, and prefixes of each other.
const QStringList kNames = {
    "Ann Archer", "ann archer", "Ann",      "Annb",     "Ömer Ćelik",  "ömer",   "Omar",
    "Zoë",        "zoe",        "Σωκράτης", "σωκράτης", "\u212Aelvin", "kelvin", "Kelvim",
    "Ida-Lane",   "Ida Lane",   "",         "ß",        "ss",          "Łukasz", "lukasz",
    "Åsa",        "A\u030Asa",  "Émile",    "emile",    "Chen Wu",
};

// What the screen shows of a list's rows, after the pending paints.
QImage ViewportOnScreen(QWidget& window, const QListView* list)
{
    QApplication::processEvents();
    const QRect area(list->viewport()->mapTo(&window, QPoint()), list->viewport()->size());
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The fast comparison gives Qt's order with case ignored, for every pair.
TEST(NameList, NamesSortAsQtComparesThemIgnoringCase)
{
    for (const QString& a : kNames) {
        for (const QString& b : kNames) {
            SCOPED_TRACE((a + " / " + b).toStdString());
            EXPECT_EQ(widgets::NameBefore(a, b), QString::compare(a, b, Qt::CaseInsensitive) < 0);
        }
    }
}

// Names are painted once for each look and copied after: the list looks as the same list
// painted by the plain delegate, in every state of its rows, also when painted again.
TEST(NameList, KeptNamesLookAsPaintedByTheStyle)
{
    QWidget window;
    window.resize(420, 200);
    QListView* kept = widgets::NameList(&window, "kept", QRect(0, 0, 200, 200));
    QListView* plain = widgets::NameList(&window, "plain", QRect(210, 0, 200, 200));
    plain->setItemDelegate(new QStyledItemDelegate(plain));
    QStringList names = kNames;
    names << "A name far too long for a list of two hundred pixels, which the view elides";
    for (QListView* list : {kept, plain})
        widgets::Names(list)->setStringList(names);
    window.show();

    // Each list in the same state in turn: only one of them can have the focus.
    const auto shown = [&](QListView* list, int row, bool focus) {
        list->setCurrentIndex(list->model()->index(row, 0));
        if (focus)
            list->setFocus();
        else
            window.setFocus();
        list->viewport()->update();
        return ViewportOnScreen(window, list);
    };
    struct Step
    {
        const char* name;
        int row;
        bool focus;
    };
    for (const Step& step : {Step{"first row current", 0, false}, Step{"another row", 4, false},
                             Step{"with the focus", 4, true}, Step{"painted again", 4, true},
                             Step{"the long name", int(names.size()) - 1, true}}) {
        SCOPED_TRACE(step.name);
        const QImage plainLook = shown(plain, step.row, step.focus);
        EXPECT_EQ(shown(kept, step.row, step.focus), plainLook);
    }
}

// The lists of one style share the pictures of names: a list of other colours, painted after
// one whose names are kept, still shows its own look.
TEST(NameList, ListsOfOtherLooksShareNoPictures)
{
    QWidget window;
    window.resize(420, 200);
    const QStringList names = {"Ann Archer", "Bob O'Brien", "Cy Doe"};
    QListView* first = widgets::NameList(&window, "first", QRect(0, 0, 200, 100));
    QListView* other = widgets::NameList(&window, "other", QRect(0, 100, 200, 100));
    QListView* plain = widgets::NameList(&window, "plain", QRect(210, 100, 200, 100));
    plain->setItemDelegate(new QStyledItemDelegate(plain));
    for (QListView* list : {other, plain}) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 200));
        palette.setColor(QPalette::Text, QColor(200, 0, 0));
        list->setPalette(palette);
    }
    for (QListView* list : {first, other, plain}) {
        widgets::Names(list)->setStringList(names);
        list->setFocusPolicy(Qt::NoFocus);
    }
    other->hide();
    window.show();

    const QImage firstLook = ViewportOnScreen(window, first);
    const QImage plainLook = ViewportOnScreen(window, plain);
    EXPECT_NE(firstLook, plainLook);
    other->show(); // painted after the names of the first are kept
    EXPECT_EQ(ViewportOnScreen(window, other), plainLook);
}
