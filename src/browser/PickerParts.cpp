/*
 * Gives the pair pickers their shared helpers. It builds labels, flat buttons and editable search
 * boxes, and applies the clear, delete-last and paste edits to a search box. It reads a data set's
 * names into a case-insensitive sorted list and fills a list widget with them, saves a window's
 * size to the settings, and runs a picker's key and tooltip filtering. None of the functions keeps
 * state, so callers pass in every widget, data set and callback.
 */
#include "browser/PickerParts.h"

#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/db/DataSet.h"
#include "widgets/HelpViewer.h"
#include "widgets/UsLayoutKeys.h"

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace browser {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    return label;
}

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& geometry, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // Clicking a button that cannot take focus leaves the focus on the search box or list that had
    // it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(icon);
    button->setGeometry(geometry);
    return button;
}

QComboBox* SearchBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // With no completer and NoInsert, typed text is neither completed nor added to the box as an
    // item.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(geometry);
    return box;
}

void FillRecentPlayers(QComboBox* box, const std::array<QString, 8>& recentPlayers)
{
    // Empty names are skipped, and then index -1 and an empty edit text leave the box blank
    // instead of showing the first recent player.
    for (const QString& name : recentPlayers)
        if (!name.isEmpty())
            box->addItem(name);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

QToolButton* SearchEditButton(QWidget* parent, const char* name, SearchEdit edit, QPoint at)
{
    // The array is indexed by the enum's value, so its order must follow SearchEdit's order.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_LineEditClearButton, QStyle::SP_ArrowBack,
                                            QStyle::SP_FileDialogContentsView};
    return FlatButton(parent, name, QRect(at, QSize(23, 22)),
                      parent->style()->standardIcon(icons[int(edit)]));
}

void EditSearchText(QComboBox* box, SearchEdit edit, QLineEdit* pasteBuffer)
{
    QString text;
    switch (edit) {
    case SearchEdit::Clear:
        break;
    case SearchEdit::DeleteLast:
        text = box->currentText();
        text.chop(1);
        break;
    case SearchEdit::Paste:
        // The buffer is cleared first, so only the clipboard's text is read back.
        pasteBuffer->clear();
        pasteBuffer->paste();
        text = pasteBuffer->text();
        break;
    }
    box->setEditText(text);
}

QStringList SortedNames(db::DataSet& names)
{
    QStringList sorted;
    sorted.reserve(names.RecordCount());
    // Every record's name_p is read once, with the field fetched before the loop.
    const db::Field name = names.FieldByName("name_p");
    for (names.First(); !names.Eof(); names.Next())
        sorted << name.AsString();
    const auto before = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // The names mostly come in that order already and are only checked; otherwise each is
    // folded once for the sort, not at every comparison.
    if (!std::is_sorted(sorted.begin(), sorted.end(), before)) {
        std::vector<std::pair<QString, QString>> folded; // folded name, name
        folded.reserve(std::size_t(sorted.size()));
        for (QString& n : sorted)
            folded.emplace_back(n.toCaseFolded(), std::move(n));
        // A stable sort keeps the data set's order among names that are equal after case folding.
        std::stable_sort(folded.begin(), folded.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (qsizetype i = 0; i < sorted.size(); ++i)
            sorted[i] = std::move(folded[std::size_t(i)].second);
    }
    return sorted;
}

bool FillNameList(QListWidget* list, db::DataSet& names)
{
    // Returns whether any name was listed, and selects the first row when one was.
    const QStringList sorted = SortedNames(names);
    // The list paints once, when the event loop next runs; turning its updates off and on
    // would repaint its frame, scroll bar and what lies under them as well.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(sorted);
    if (!sorted.isEmpty())
        list->setCurrentRow(0);
    return !sorted.isEmpty();
}

void WriteWindowSize(const QWidget* window, const QString& widthName, const QString& heightName)
{
    platform::Settings key;
    // The key may be created on first use, and the width and height go under the names the caller
    // gives.
    key.Open(platform::Settings::Access::CreateAllowed);
    key.WriteInteger(widthName, window->width());
    key.WriteInteger(heightName, window->height());
}

bool FilterPickerEvent(QWidget* window, QObject* watched, QEvent* event, bool showHints,
                       bool usLayout, const std::function<bool(QKeyEvent*)>& keyDown)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events of widgets in other windows pass through untouched.
    if (!widget || widget->window() != window)
        return false;
    // With hints off, tooltips are swallowed.
    if (event->type() == QEvent::ToolTip && !showHints)
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The picker's own key handling goes first, and only the keys it leaves are retyped in the
        // US layout.
        if (keyDown(key))
            return true;
        if (usLayout && widgets::RetypeInUsLayout(watched, *key))
            return true;
    }
    return false;
}

} // namespace browser
