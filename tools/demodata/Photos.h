#pragma once

#include <sqlite3.h>

#include <QString>

// Portraits for the demo: drawn silhouettes, no real people. The best-ranked players of the
// main database get one each in "<folder>/photo/players/<id, five digits>.jpg"; the others
// have none, as in real data. The world championships and the events of the last year get a
// drawn picture of their venue in "<folder>/photo/tours/<id, three digits>.jpg". Throws
// std::runtime_error when a file cannot be written.
namespace demo {

inline constexpr int kPlayersWithPhoto = 16;

// Each returns the number of photos written.
int WritePlayerPhotos(sqlite3* mainDb, const QString& folder);
int WriteTourPhotos(sqlite3* mainDb, const QString& folder);

} // namespace demo
