#pragma once

#include "core/SqlQuery.h"

#include <QString>
#include <QStringList>

namespace core {

// The web links of the link catalogue: the built-in ones in the main database's table
// `links` (category, name, link, lang_id) and the user's own in "mylinks.mdb" (id, lang_id,
// category, name, link; id is always written 0). Rows with lang_id 8 show in every language,
// 1 only in the Russian interface, 0 in every other.
namespace links {

// The lang_id that rows besides 8 must have to show under the interface language.
int LanguageFilter(const QString& languageLetter);

SqlQuery BuiltInCategories(int languageFilter);
SqlQuery UserCategories();
// Columns: the row id, name, link. The row id keeps two links of equal name apart.
SqlQuery LinksOf(const QString& category, int languageFilter);

SqlQuery Add(const QString& category, const QString& name, const QString& address);
// Changes one row; its lang_id stays as it was.
SqlQuery Edit(qint64 rowId, const QString& category, const QString& name, const QString& address);
SqlQuery Delete(qint64 rowId);

// The category list holds `builtInCount` built-in categories followed by the user's. Which
// item to choose after loading it: the user's category `wanted` ("0" for none), else the
// first user category; item 0 when `wanted` is "0" or the user has no category. The file
// compares categories without regard to case, and so does this.
int CategoryToChoose(int builtInCount, const QStringList& userCategories, const QString& wanted);

// A mail that passes a link on: a mailto: address without recipient, whose subject and
// body (the address, the link's name and the product's home page as a signature) are
// percent-encoded as UTF-8, line breaks as CR LF.
QString MailAddress(const QString& address, const QString& name, const QString& homePage);

} // namespace links
} // namespace core
