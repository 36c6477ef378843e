/*
 * Builds the SQL statements of the link catalogue, along with the helpers its window needs: the
 * language filter, the category to select and the mailto: address that passes a link on. Every
 * value goes in as a parameter (:1, :2 and so on). The statements are only returned, never run
 * here.
 */
#include "core/Links.h"

#include <QUrl>

#include <algorithm>

namespace core::links {

int LanguageFilter(const QString& languageLetter)
{
    // Only "r" gives 1; any other letter, the empty one too, gives 0.
    return languageLetter == QLatin1String("r") ? 1 : 0;
}

// Jet gave distinct rows sorted; SQLite does so only along an index.
SqlQuery BuiltInCategories(int languageFilter)
{
    return {QStringLiteral("select distinct category from links where lang_id=8 or lang_id=:1 "
                           "order by category"),
            {languageFilter}};
}

SqlQuery UserCategories()
{
    // Unlike the built-in list, this one takes rows of every lang_id.
    return {QStringLiteral("select distinct category from links order by category"), {}};
}

SqlQuery LinksOf(const QString& category, int languageFilter)
{
    return {QStringLiteral("select rowid, name, link from links where category=:1 and "
                           "(lang_id=8 or lang_id=:2)"),
            {category, languageFilter}};
}

SqlQuery Add(const QString& category, const QString& name, const QString& address)
{
    // The values stand in the column order id, lang_id, category, name, link: id 0, and lang_id 8
    // so the link shows in every language.
    return {QStringLiteral("insert into links values (0, 8, :1, :2, :3)"),
            {category, name, address}};
}

SqlQuery Edit(qint64 rowId, const QString& category, const QString& name, const QString& address)
{
    return {QStringLiteral("update links set category=:1, name=:2, link=:3 where rowid=:4"),
            {category, name, address, rowId}};
}

SqlQuery Delete(qint64 rowId)
{
    return {QStringLiteral("delete from links where rowid=:1"), {rowId}};
}

int CategoryToChoose(int builtInCount, const QStringList& userCategories, const QString& wanted)
{
    if (wanted == QLatin1String("0") || userCategories.isEmpty())
        return 0;
    const auto match =
        std::find_if(userCategories.begin(), userCategories.end(), [&](const QString& category) {
            return category.compare(wanted, Qt::CaseInsensitive) == 0;
        });
    // With builtInCount 3 and user categories ["A", "b"], wanted "B" gives 3 + 1 = 4, while wanted
    // "c" finds nothing and gives 3, the first user category.
    return builtInCount + (match == userCategories.end() ? 0 : int(match - userCategories.begin()));
}

QString MailAddress(const QString& address, const QString& name, const QString& homePage)
{
    const QString crlf = QStringLiteral("\r\n");
    // Three CR LF after the name leave two blank lines, then comes the "-- " line that mail
    // programs take as the start of a signature.
    const QString body =
        address + crlf + name + crlf + crlf + crlf + QStringLiteral("-- ") + crlf + homePage;
    // Everything but letters, digits and "-._~" is encoded: a blank, "&", "?" or "=" in a
    // name cannot end the field or start another.
    return QStringLiteral("mailto:?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Cool link from Torvale"))) +
           QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

} // namespace core::links
