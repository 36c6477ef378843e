// What the options dialog changes on the main window, and the main database closed for
// the compaction.
#include "shell/Main.h"

#include "widgets/Display.h"
#include "widgets/StringGrid.h"

#include <QFrame>
#include <QLabel>

void TMainForm::ApplyOptions()
{
    LoadLanguageTable();
    ApplyLanguage();
    Boards.ApplyColors(*this);
    HideShownView();
}

void TMainForm::HideShownView()
{
    Header().Hide();
    for (QWidget* control : std::initializer_list<QWidget*>{
             GridPanel().Panel1, Context().Tool, GridPanel().Grid, Boards.MatchCountBoard})
        if (control)
            control->hide();
    if (Boards.Exist())
        Boards.SetVisible(false);
}

void TMainForm::RunWithMainDatabaseClosed(const std::function<void()>& work)
{
    HideShownView();
    for (db::DataSet* dataSet : {&ADODataSet1, &ADODataSet2, &ADODataSet3, &ADODataSet4})
        dataSet->Close();
    ADOConnection1.Close();
    try {
        work();
    } catch (...) {
        try {
            ADOConnection1.Open();
        } catch (const std::exception&) {
            // The next query opens it and reports; the failure of `work` is the news.
        }
        throw;
    }
    ADOConnection1.Open();
}
