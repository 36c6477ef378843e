#pragma once

#include "widgets/Dialogs.h"

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QObject;
class QStringListModel;
class QToolButton;
class QWidget;

namespace db {
class DataSet;
}
namespace platform {
class Settings;
}

// The pieces the name pickers share: the search box with its edit buttons and recent
// players, the sorted name list, the decoration and the handling of keys and hints.
namespace widgets {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at);
// A flat button that never takes the focus.
QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QIcon& icon);
// A right click on `control` pops `menu` up where it was clicked.
void PopUpOnRightClick(QWidget* control, QMenu* menu);
// The search text: free text without completion; the drop-down list holds the recent
// players, newest first, and starts with nothing chosen.
QComboBox* SearchBox(QWidget* parent, const char* name, const QRect& geometry);
void FillRecentPlayers(QComboBox* box, const std::array<QString, 8>& recentPlayers);

// The edit buttons of a search box.
enum class SearchEdit { Clear, DeleteLast, Paste };
QToolButton* SearchEditButton(QWidget* parent, const char* name, SearchEdit edit, QPoint at);
// Empties the text, deletes its last character, or replaces it by the clipboard's text
// pasted into the hidden `pasteBuffer`.
void EditSearchText(QComboBox* box, SearchEdit edit, QLineEdit* pasteBuffer);

// A list of names: a view over a plain string list with rows of one height, which fills
// fastest with a few thousand names.
QListView* NameList(QWidget* parent, const char* name, const QRect& geometry);
// The names a list made by NameList shows.
QStringListModel* Names(const QListView* list);
// The name that is current and selected in `list`, if any.
std::optional<QString> ChosenName(const QListView* list);

// The order of names as the user reads them: case does not count, in any alphabet.
bool NameBefore(const QString& a, const QString& b);
// The name_p column of `names`, sorted by NameBefore. Names also in `shown` (what the list
// shows now) share their strings.
QStringList SortedNames(db::DataSet& names, const QStringList& shown = {});
// The size a window keeps between openings, under two integer settings. The size is the
// window's own area without the frame, which the window manager adds and which is unknown
// until the window is shown.
struct WindowPlace
{
    const char* widthName;
    const char* heightName;
    QSize fallback; // when the settings cannot be read

    // Resizes the window to the kept size; `alsoRead` reads more of the same settings first.
    void Restore(QWidget* window,
                 const std::function<void(const platform::Settings&)>& alsoRead = {}) const;
    // Stores the window's size, when it closes; throws when the settings cannot be written.
    void Keep(const QWidget* window) const;
};

// Fills `list` (made by NameList) with the sorted names and makes the first entry current and
// selected; false when there is none.
bool FillNameList(QListView* list, db::DataSet& names);

// Connects `signal` to the window's handler, which takes the signal's arguments or none. A
// failure of the handler is shown (dialogs::Guarded), never passed into the event loop.
template <typename Sender, typename Signal, typename Window, typename... Args>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Window* window,
                                       void (Window::*handler)(Args...))
{
    return QObject::connect(sender, signal, window, [window, handler](Args... args) {
        dialogs::Guarded([&] { (window->*handler)(args...); });
    });
}

} // namespace widgets
