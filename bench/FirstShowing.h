#pragma once

#include "Summary.h"

#include <QStringList>

#include <string>

namespace bench {

// A row's first showing is timed in a process of its own: this program started again with
// --first NAME, on the parent's program folder, where no window has been shown before and
// nothing has been kept. Such a process makes only the rows of NAME's group, and the rows
// skip the runs they make elsewhere to find and check their queries.
bool InFirstShowingProcess();
void SetFirstShowingProcess();

// In the child: BeforeOurs untimed, then one run of ours; prints the line the parent reads.
void ReportFirstRun(const SummaryRow& row);

// In the parent: the median of `samples` children started with `arguments` after
// --first `name`; throws when a child fails or reports nothing.
double MedianFirstShowing(const std::string& name, const QStringList& arguments, int samples);

} // namespace bench
