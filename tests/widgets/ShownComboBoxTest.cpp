#include "widgets/ShownComboBox.h"

#include "widgets/ShownText.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace {

// Longer than a line of any screen, shorter than what a line edit holds.
const QString kLongName = "Zed " + QString(20000, 'W');

// The text the box's popup shows for its item at `row`.
QString ShownItem(const QComboBox& box, int row)
{
    return box.view()->model()->index(row, 0).data().toString();
}

// Items added one by one, with data, in a plain and an editable box: shown cut, read whole
// (an editable box takes the whole text into its line), the popup within its window.
TEST(ShownComboBox, ItemsShowCutAndReadWhole)
{
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "plain");
        QWidget window;
        window.resize(300, 200);
        auto* box = new widgets::ShownComboBox(&window);
        box->setGeometry(8, 8, 150, 22);
        box->setEditable(editable);
        box->addItem("Ann", 1);
        box->addItem(kLongName, 2);
        window.show();

        EXPECT_EQ(ShownItem(*box, 0), "Ann");
        EXPECT_EQ(ShownItem(*box, 1), widgets::Shown(box, kLongName));
        EXPECT_LT(ShownItem(*box, 1).size(), kLongName.size());
        EXPECT_EQ(box->itemData(1).toInt(), 2);
        EXPECT_EQ(widgets::WholeText(box, 1), kLongName);
        EXPECT_EQ(widgets::FindWholeText(box, kLongName), 1);
        EXPECT_EQ(widgets::FindWholeText(box, "ann"), -1);
        EXPECT_EQ(widgets::CurrentWholeText(box), "Ann");

        box->setCurrentIndex(1);
        EXPECT_EQ(widgets::CurrentWholeText(box), kLongName);
        EXPECT_EQ(box->currentText(), editable ? kLongName : widgets::Shown(box, kLongName));
        box->showPopup();
        EXPECT_LE(box->view()->window()->width(), window.width());
        box->hidePopup();
    }
}

// One list of texts shared by two boxes, then replaced by another.
TEST(ShownComboBox, SharedTextsShowCutInEachBox)
{
    QWidget window;
    QStringListModel names({"Ann", kLongName});
    QStringListModel others({"Bea"});
    widgets::ShownComboBox first(&window), second(&window);
    for (widgets::ShownComboBox* box : {&first, &second}) {
        box->SetTexts(&names);
        EXPECT_EQ(box->count(), 2);
        EXPECT_EQ(box->itemText(1), widgets::Shown(box, kLongName));
        EXPECT_EQ(widgets::WholeText(box, 1), kLongName);
    }
    first.SetTexts(&others);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(widgets::WholeText(&first, 0), "Bea");
    EXPECT_EQ(second.count(), 2);
}

} // namespace
