/*
 * Builds the controls the name pickers share, and the small operations on them. The search box is
 * a ShownComboBox that holds the recent players and is edited by the flat edit buttons through
 * EditSearchText. NameList creates a QListView that owns a QStringListModel, which Names,
 * ChosenName and FillNameList rely on. SortedNames orders names by NameBefore, and falls back to a
 * stable sort on case-folded names when the data come unordered. WindowPlace reads and writes a
 * window's size through platform::Settings.
 */
#include "widgets/PickerParts.h"

#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/db/DataSet.h"
#include "widgets/Decoration.h"
#include "widgets/ShownComboBox.h"
#include "widgets/ShownText.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace widgets {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    return label;
}

void PopUpOnRightClick(QWidget* control, QMenu* menu)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object, so the connection ends when the menu is
    // destroyed; the click point arrives in the control's coordinates and is mapped to the screen.
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](QPoint at) { menu->popup(control->mapToGlobal(at)); });
}

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& geometry, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // Clicking the button leaves the focus where it was, for example in the search box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(icon);
    button->setGeometry(geometry);
    return button;
}

QComboBox* SearchBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new ShownComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // With no completer, typing is not completed from the recent players; NoInsert keeps Return
    // from adding the typed text to the list.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(geometry);
    return box;
}

void FillRecentPlayers(QComboBox* box, const std::array<QString, 8>& recentPlayers)
{
    for (const QString& name : recentPlayers)
        if (!name.isEmpty())
            box->addItem(name);
    // Empty names are skipped; afterwards no entry is chosen and the text is empty, so the recent
    // players show only in the drop-down.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

QToolButton* SearchEditButton(QWidget* parent, const char* name, SearchEdit edit, QPoint at)
{
    // Indexed by the SearchEdit value, so this array's order must follow the enum's.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_LineEditClearButton, QStyle::SP_ArrowBack,
                                            QStyle::SP_FileDialogContentsView};
    return FlatButton(parent, name, QRect(at, QSize(23, 22)),
                      KeptStandardIcon(parent->style(), icons[int(edit)]));
}

void EditSearchText(QComboBox* box, SearchEdit edit, QLineEdit* pasteBuffer)
{
    QString text;
    switch (edit) {
    case SearchEdit::Clear:
        break;
    case SearchEdit::DeleteLast:
        text = box->currentText();
        // Chopping an empty text leaves it empty.
        text.chop(1);
        break;
    case SearchEdit::Paste:
        // Cleared first, so the buffer's text is only what was just pasted.
        pasteBuffer->clear();
        pasteBuffer->paste();
        text = pasteBuffer->text();
        break;
    }
    box->setEditText(text);
}

QListView* NameList(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    // The model is a child of the list and lives as long as it does; Names casts back to it.
    list->setModel(new QStringListModel(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    CutLongItems(list);
    return list;
}

QStringListModel* Names(const QListView* list)
{
    // Q_ASSERT checks only in debug builds; in a release build a list with another model gives
    // null.
    auto* names = qobject_cast<QStringListModel*>(list->model());
    Q_ASSERT(names);
    return names;
}

std::optional<QString> ChosenName(const QListView* list)
{
    const QModelIndex current = list->currentIndex();
    // A current row that is not selected counts as no choice.
    if (!current.isValid() || !list->selectionModel()->isSelected(current))
        return std::nullopt;
    return current.data().toString();
}

bool NameBefore(const QString& a, const QString& b)
{
    // Letters of A to Z and the rest of ASCII compare here; from the first other character
    // on, Qt compares the rest (what lies before it is equal when case is ignored).
    const qsizetype length = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < length; ++i) {
        char16_t c = x[i].unicode();
        char16_t d = y[i].unicode();
        // Example: "abc" comes before "ABD", since c < d once lower-cased; once either character
        // is 0x80 or above, Qt compares the remaining text case-insensitively.
        if (c >= 0x80 || d >= 0x80)
            return QStringView(a).sliced(i).compare(QStringView(b).sliced(i), Qt::CaseInsensitive) <
                   0;
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (d >= 'A' && d <= 'Z')
            d += 'a' - 'A';
        if (c != d)
            return c < d;
    }
    // Equal up to the shorter length: the shorter name comes first, so "Ab" comes before "abc";
    // two equal names give false, as a strict order needs.
    return a.size() < b.size();
}

QStringList SortedNames(db::DataSet& names, const QStringList& shown)
{
    QStringList sorted = names.Texts(names.FieldByName("name_p"), shown);
    const auto before = NameBefore;
    // The names mostly come in that order already and are only checked; otherwise each is
    // folded once for the sort, not at every comparison.
    if (!std::is_sorted(sorted.begin(), sorted.end(), before)) {
        std::vector<std::pair<QString, QString>> folded; // folded name, name
        folded.reserve(std::size_t(sorted.size()));
        for (QString& n : sorted)
            folded.emplace_back(n.toCaseFolded(), std::move(n));
        // The stable sort keeps names whose folded forms are equal in the order Texts returned
        // them.
        std::stable_sort(folded.begin(), folded.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (qsizetype i = 0; i < sorted.size(); ++i)
            sorted[i] = std::move(folded[std::size_t(i)].second);
    }
    return sorted;
}

bool FillNameList(QListView* list, db::DataSet& names)
{
    QStringListModel* entries = Names(list);
    const QStringList sorted = SortedNames(names, entries->stringList());
    // The list paints once, when the event loop next runs; turning its updates off and on
    // would repaint its frame, scroll bar and what lies under them as well.
    entries->setStringList(sorted);
    // An empty list gets no current entry.
    if (!sorted.isEmpty())
        list->setCurrentIndex(entries->index(0));
    return !sorted.isEmpty();
}

void WindowPlace::Restore(QWidget* window,
                          const std::function<void(const platform::Settings&)>& alsoRead) const
{
    try {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        // alsoRead runs inside the try, so a failure there also leads to the fallback size.
        if (alsoRead)
            alsoRead(key);
        const int w = key.ReadInteger(QLatin1String(widthName));
        const int h = key.ReadInteger(QLatin1String(heightName));
        window->resize(w, h);
    } catch (const std::exception&) {
        // Any std::exception from opening or reading the settings gives the fallback size.
        window->resize(fallback);
    }
}

void WindowPlace::Keep(const QWidget* window) const
{
    // There is no try here: a failure to open or write passes to the caller.
    platform::Settings key;
    key.Open(platform::Settings::Access::CreateAllowed);
    key.WriteInteger(QLatin1String(widthName), window->width());
    key.WriteInteger(QLatin1String(heightName), window->height());
}

} // namespace widgets
