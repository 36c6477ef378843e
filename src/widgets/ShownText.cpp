/*
 * Cuts texts from the data before Qt lays them out. Shown cuts a text to the width of the widget's
 * desktop through core::CutToWidth. The label setters add core::OneLine, or fit a name to the
 * label's pixel room through core::FittedName, measured in the label's font. CutLongItems installs
 * a delegate that makes the same cut for each item a view paints or measures.
 */
#include "widgets/ShownText.h"

#include "core/ShownText.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QStyledItemDelegate>

namespace widgets {

namespace {

// Without a screen (none is connected yet): a wide desktop.
constexpr int kNoScreenRoom = 8192;

// Only the style option's copy of the text is cut, so the model's data stay whole.
class CuttingDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = core::OneLine(Shown(option->widget, option->text));
    }
};

// A name in the label's font, fitted to `room` pixels of text.
QString FittedText(const QLabel* label, const QString& name, int room)
{
    // The metrics are taken from the label's font, so a name is measured as the label will draw
    // it.
    const QFontMetrics metrics(label->font());
    return core::FittedName(
        name, room, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

} // namespace

int LineRoom(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen->virtualSize().width() : kNoScreenRoom;
}

QString Shown(const QWidget* widget, const QString& text)
{
    return core::CutToWidth(text, LineRoom(widget));
}

void SetShownText(QLabel* label, const QString& text)
{
    label->setText(core::OneLine(Shown(label, text)));
}

void SetShownName(QLabel* label, const QString& name)
{
    label->setText(FittedText(label, name, label->contentsRect().width() - 2 * label->margin()));
}

void SetShownName(QLabel* label, const QString& name, int room)
{
    // The label's own frame and margins, so that room counts the whole label: width 100, contents
    // 96 and margin 1 give 6, leaving room - 6 for the text.
    const int frame = label->width() - label->contentsRect().width() + 2 * label->margin();
    label->setText(FittedText(label, name, room - frame));
    label->adjustSize();
}

QString DataCaption(const QString& text)
{
    return core::OneLine(text).replace(u'&', QStringLiteral("&&"));
}

void CutLongItems(QAbstractItemView* view)
{
    view->setItemDelegate(new CuttingDelegate(view));
}

} // namespace widgets
