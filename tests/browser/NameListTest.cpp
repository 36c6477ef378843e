#include "widgets/PickerParts.h"

#include <QAbstractItemDelegate>
#include <QListView>
#include <QStringListModel>
#include <QStyleOptionViewItem>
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

// A name spelled over lines is listed on one, as the grids show it.
TEST(NameList, ANameOverLinesIsListedOnOne)
{
    QWidget window;
    QListView* list = widgets::NameList(&window, "Names", QRect(0, 0, 200, 100));
    widgets::Names(list)->setStringList({"Qu\nFeng\tlin", "Qu Feng lin"});
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    const QAbstractItemDelegate* items = list->itemDelegate();
    EXPECT_EQ(items->sizeHint(option, list->model()->index(0, 0)),
              items->sizeHint(option, list->model()->index(1, 0)));
}
