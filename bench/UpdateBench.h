#pragma once

#include "Summary.h"

#include <QString>

#include <memory>

namespace bench {

class UpdateSetup;

// The online update of 50 files of 1,000 lines each from the local update server on a copy
// of the demo main database, beside the same statements run bare, one transaction per file
// (timed in the same iteration and reported as bare_ms).
class UpdateBench
{
  public:
    explicit UpdateBench(const QString& dataFolder);
    ~UpdateBench();
    UpdateBench(const UpdateBench&) = delete;
    UpdateBench& operator=(const UpdateBench&) = delete;

    SummaryRow Register() const;

  private:
    UpdateSetup& Setup() const;

    QString m_dataFolder;
    mutable std::unique_ptr<UpdateSetup> m_setup;
};

} // namespace bench
