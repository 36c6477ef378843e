#pragma once

#include "core/MatchHeader.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QFrame;
class QLabel;

namespace platform {
class HttpClient;
struct HttpResponse;
} // namespace platform
namespace services {
class Services;
}
namespace widgets {
class StatusBar;
class StringGrid;
} // namespace widgets

namespace live {

// The frame the odds and the live-score windows share: a header with the match's players,
// flags and centre text, a grid for the lines of the match's file on the web server and a
// status line. A load reads the match, shows its header and fetches the file in the
// background (under the swapped name after a 404); the window stays usable meanwhile, and a
// later load drops the answer of an earlier one. A long status wraps: the status line grows
// over the grid's foot, and the next load gives the grid its room back.
class MatchFileForm : public QDialog
{
    Q_OBJECT
  public:
    // What sets the two windows apart besides their grids.
    struct Kind
    {
        const char* path; // "/odds/"
        int captionEntry;
        int notFoundEntry;
        const char* leftName; // the settings of the window's place
        const char* topName;
    };

    ~MatchFileForm() override;

    // --- controls ---
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Flag1;
    QLabel* Flag2;
    widgets::StatusBar* StatusBar1;
    widgets::StringGrid* Grid;

    // The match of the last load and the name of its file.
    const core::MatchHeader& Match() const { return m_match; }
    QString MatchFile() const;
    bool Fetching() const;
    QString StatusText() const;
    // Test hook: the time limit of each request (30 s).
    void SetTimeLimitMs(int milliseconds) { m_timeLimitMs = milliseconds; }

  public slots:
    // Drops the running request, closing its connection (Esc, or the window's close).
    void done(int result) override;

  signals:
    // A load has shown its outcome.
    void LoadEnded();

  protected:
    MatchFileForm(services::Services& owner, const Kind& kind, QSize clientSize, QSize gridSize);

    // Reads the match (the main window's current match, or the today window's) and fetches.
    void FetchMatchFile(bool fromToday);
    // Empties the cells and sets the header row and the widths; the row count stays.
    virtual void PrepareGrid() = 0;
    // Puts the lines of an accepted answer into the grid, from row 1, and sets the row count;
    // gives the number of rows filled.
    virtual int FillGrid(const QStringList& lines, bool swapped) = 0;
    // The colour of the selected row, and whether it is filled with it.
    QColor CursorColor() const;
    bool ContrastCursor() const;

    void closeEvent(QCloseEvent* event) override;

    services::Services& m_main;

  private:
    void CreateControls(QSize clientSize, QSize gridSize);
    // Ends the running request without a word.
    void DropFetch();
    void Fetch(bool swapped);
    void Answered(int load, bool swapped, const platform::HttpResponse& response);
    void End(const QString& status);
    void ShowStatus(const QString& status);

    Kind m_kind;
    core::MatchHeader m_match;
    std::unique_ptr<platform::HttpClient> m_http;
    std::unique_ptr<platform::HttpClient> m_retired; // the previous load's
    int m_load = 0;
    int m_timeLimitMs = 30000;
    int m_gridHeight; // as designed, with a status of one line
};

} // namespace live
