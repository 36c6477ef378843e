#pragma once

#include <QComboBox>

class QAbstractItemModel;

namespace widgets {

// A drop-down list of texts from the data, names above all. Each item shows its text cut to a
// line of the box (Shown): an update may set a name to a megabyte, and measuring it costs a
// second at every opening. The whole text stays the item's edit text, which an editable box
// takes into its line and WholeText reads. The popup is never wider than the box's window.
class ShownComboBox : public QComboBox
{
  public:
    explicit ShownComboBox(QWidget* parent = nullptr);

    // Lists the texts of `texts` (its first column), a model other boxes may share.
    void SetTexts(QAbstractItemModel* texts);

    void showPopup() override;
};

// The whole text of the box's item at `index`, whatever it shows; empty for no item.
QString WholeText(const QComboBox* box, int index);
// The whole text of the chosen item; empty when none is chosen.
QString CurrentWholeText(const QComboBox* box);
// The index of the item whose whole text is `text` (exactly), or -1.
int FindWholeText(const QComboBox* box, const QString& text);

} // namespace widgets
