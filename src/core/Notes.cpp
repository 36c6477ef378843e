/*
 * Maps a note's identity onto rows of the two notes databases and finds web addresses in the
 * note's text. NoteRow chooses between a player or tournament note and a match note by whether id1
 * is 0. Each of its statements then filters by the key or by the four match ids, so an Insert
 * followed by an Update reaches the same row. LeadingInteger reads size fields leniently.
 * FindNoteLinks gives the ranges to show as links, and NoteLinkAddress gives what a click on one
 * opens.
 */
#include "core/Notes.h"

#include "core/DataFile.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace core {

NoteRow NoteRow::Of(int key, int id1, int id2, int idT, int idR)
{
    // With id1 nonzero the key is replaced by 0; with id1 0, ForKey drops the other three ids as
    // well.
    return id1 != 0 ? NoteRow{0, id1, id2, idT, idR} : ForKey(key);
}

QString NoteRow::FileName() const
{
    return IsMatch() ? QStringLiteral("mymatches.mdb") : QStringLiteral("mynotes.mdb");
}

const DataFileKind& NoteRow::FileKind() const
{
    return IsMatch() ? kMatchNotesFile : kNotesFile;
}

SqlQuery NoteRow::Select() const
{
    if (IsMatch())
        return {QStringLiteral("select * from notes where id1_p=:1 and id2_p=:2 and id_t=:3 and "
                               "id_r=:4"),
                {id1, id2, idT, idR}};
    return {QStringLiteral("select * from notes where id=:1"), {key}};
}

SqlQuery NoteRow::Insert() const
{
    if (IsMatch())
        return {QStringLiteral("insert into notes (id1_p, id2_p, id_t, id_r, Note) values "
                               "(:1, :2, :3, :4, :5)"),
                {id1, id2, idT, idR, QString()}};
    // The row starts with an empty QString note, which a later Update fills.
    return {QStringLiteral("insert into notes (id, Note) values (:1, :2)"), {key, QString()}};
}

SqlQuery NoteRow::Update(const QString& note) const
{
    if (IsMatch())
        return {QStringLiteral("update notes set Note=:1 where id1_p=:2 and id2_p=:3 and "
                               "id_t=:4 and id_r=:5"),
                {note, id1, id2, idT, idR}};
    return {QStringLiteral("update notes set Note=:1 where id=:2"), {note, key}};
}

int LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    // Digits stop adding once the value reaches INT_MAX + 1, so a long run of digits cannot
    // overflow qint64. That one extra step lets a negative number reach INT_MIN exactly, and the
    // clamp turns a positive INT_MAX + 1 back into INT_MAX. So "-2147483648x" reads INT_MIN,
    // "99999999999" reads INT_MAX, and a lone "-" reads 0.
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - '0'),
                                 qint64(std::numeric_limits<int>::max()) + 1);
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QList<NoteLink> FindNoteLinks(const QString& text)
{
    // A scheme or "www." at the start of a word, then everything up to a blank or markup.
    static const QRegularExpression address(
        QStringLiteral(R"((?<![\w@.\-/])(https?://|mailto:|www\.)[^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Trailing characters in this set are trimmed one at a time from the end of each match.
    static const QString closing = QStringLiteral(".,;:!?'\")]}");
    QList<NoteLink> links;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QStringView link =
            QStringView(text).mid(match.capturedStart(), match.capturedLength());
        qsizetype length = link.size();
        while (length > 0 && closing.contains(link[length - 1])) {
            const QChar last = link[length - 1];
            const QChar open = last == QLatin1Char(')')   ? QLatin1Char('(')
                               : last == QLatin1Char(']') ? QLatin1Char('[')
                               : last == QLatin1Char('}') ? QLatin1Char('{')
                                                          : QChar();
            // "(see www.a.example/b_(c))" keeps the bracket that the address opened.
            if (!open.isNull() && link.left(length).count(open) >= link.left(length).count(last))
                break;
            --length;
        }
        if (length > match.capturedLength(1))
            links.append({match.capturedStart(), length});
    }
    return links;
}

QString NoteLinkAddress(const QString& link)
{
    const QString address = link.trimmed();
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + address;
    return address;
}

} // namespace core
