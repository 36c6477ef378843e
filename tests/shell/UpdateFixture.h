#pragma once

#include "support/FakeServices.h"
#include "support/ProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

class QLabel;

namespace updatetest {

// A program folder with a main database at version 120 (one player, no matches), the main
// window's services faked on it, and the texts of the English language file.
class UpdateTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of a table of the main database.
    int Count(const QString& table);
    QString Query(const QString& sql);

    // An update file that adds a match with `id` as its first player and sets the version.
    static QByteArray UpdateFile(int number, const QByteArray& extraLines = {});

    // Which of the step pictures an image shows: "upd_cur", "upd_end", "upd_err" or "".
    static QString Picture(const QLabel* image);

    std::unique_ptr<testsupport::ProgramFolder> folder;
    testsupport::FakeServices main;
};

} // namespace updatetest
