#pragma once

#include "core/SqlQuery.h"

#include <QList>
#include <QString>

namespace core {

struct DataFileKind;

// One row of the user's notes: with id1 0 the note of a player or a tournament in
// "mynotes.mdb", found by its key (the player's id, or the tournament's id plus 200000);
// otherwise the note of one match in "mymatches.mdb", found by the match's two player ids,
// tournament and round.
struct NoteRow
{
    int key = 0;
    int id1 = 0;
    int id2 = 0;
    int idT = 0;
    int idR = 0;

    static NoteRow ForKey(int key) { return {key, 0, 0, 0, 0}; }
    // The editor's arguments: the key is used only when id1 is 0.
    static NoteRow Of(int key, int id1, int id2, int idT, int idR);

    bool IsMatch() const { return id1 != 0; }
    QString FileName() const;
    const DataFileKind& FileKind() const;
    SqlQuery Select() const;
    // A new row with an empty note.
    SqlQuery Insert() const;
    SqlQuery Update(const QString& note) const;
};

// The leading whole number of a text as a size field reads it: blanks, an optional sign,
// digits; whatever follows is ignored. A text that does not start so reads 0; a number too
// long for an int reads as the nearest int.
int LeadingInteger(const QString& text);

// A web or mail address typed in a note, as a range of the text.
struct NoteLink
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const NoteLink&) const = default;
};

// The addresses a note's text shows as links: those starting "http://", "https://",
// "mailto:" or "www.", up to the next blank, without the punctuation that ends a sentence
// or a closing bracket that was not opened inside the address.
QList<NoteLink> FindNoteLinks(const QString& text);

// What a click on a link of a note opens: the text itself, with "http://" put before an
// address that starts with "www.".
QString NoteLinkAddress(const QString& link);

} // namespace core
