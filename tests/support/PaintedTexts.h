#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

#include <memory>

namespace testsupport {

// A page that keeps the texts a painter writes on it, as the painter laid them out: a test
// sees how much of a text a control hands to the layout, whatever it looks like.
class PaintedTexts : public QPaintDevice
{
  public:
    explicit PaintedTexts(QSize size);
    ~PaintedTexts() override;

    QPaintEngine* paintEngine() const override;

    QStringList texts;
    qsizetype Longest() const; // characters of the longest text; 0 without one

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QSize m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};

} // namespace testsupport
