#include "widgets/ShownComboBox.h"

#include "widgets/ShownText.h"

#include <QAbstractItemView>
#include <QIdentityProxyModel>
#include <QStandardItemModel>

#include <algorithm>

namespace widgets {

namespace {

// The texts of the source as a line of `shownOn` shows them; the edit text stays whole.
class CutTexts : public QIdentityProxyModel
{
  public:
    explicit CutTexts(QWidget* shownOn) : QIdentityProxyModel(shownOn), m_shownOn(shownOn) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant value = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || value.typeId() != QMetaType::QString)
            return value;
        return Shown(m_shownOn, value.toString());
    }

    // Role by role: a standard item model given an edit text in a map (as addItem with data
    // gives it) keeps it apart from its shown text, which then stays empty.
    bool setItemData(const QModelIndex& index, const QMap<int, QVariant>& roles) override
    {
        return QAbstractItemModel::setItemData(index, roles);
    }

  private:
    const QWidget* m_shownOn;
};

} // namespace

ShownComboBox::ShownComboBox(QWidget* parent) : QComboBox(parent)
{
    auto* texts = new CutTexts(this);
    texts->setSourceModel(new QStandardItemModel(0, 1, texts));
    setModel(texts);
}

void ShownComboBox::SetTexts(QAbstractItemModel* texts)
{
    auto* cut = static_cast<CutTexts*>(model());
    QAbstractItemModel* before = cut->sourceModel();
    cut->setSourceModel(texts);
    if (before->parent() == cut)
        delete before;
}

void ShownComboBox::showPopup()
{
    // Set before each opening: the window may have changed its width since.
    view()->window()->setMaximumWidth(std::max(width(), window()->width()));
    QComboBox::showPopup();
}

QString WholeText(const QComboBox* box, int index)
{
    return box->itemData(index, Qt::EditRole).toString();
}

QString CurrentWholeText(const QComboBox* box)
{
    return WholeText(box, box->currentIndex());
}

int FindWholeText(const QComboBox* box, const QString& text)
{
    return box->findData(text, Qt::EditRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace widgets
