/*
 * A paint device whose engine keeps only text. Each text item a painter draws is appended to the
 * device's public texts list, and pixmaps, polygons and state changes are dropped. Fixed metrics
 * keep the layout the same on any screen.
 */
#include "support/PaintedTexts.h"

#include <algorithm>

namespace testsupport {

namespace {

class TextEngine : public QPaintEngine
{
  public:
    // AllFeatures lets the painter hand calls to this engine as they are, without emulating them.
    explicit TextEngine(QStringList& texts) : QPaintEngine(AllFeatures), m_texts(texts) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& textItem) override
    {
        m_texts << textItem.text();
    }
    Type type() const override { return User; }

  private:
    QStringList& m_texts;
};

} // namespace

// texts is declared before m_engine, so the list exists when the engine takes its reference.
PaintedTexts::PaintedTexts(QSize size) : m_size(size), m_engine(std::make_unique<TextEngine>(texts))
{
}

PaintedTexts::~PaintedTexts() = default;

QPaintEngine* PaintedTexts::paintEngine() const
{
    return m_engine.get();
}

qsizetype PaintedTexts::Longest() const
{
    qsizetype longest = 0;
    // For example, the texts "ab" and "abcd" give 4.
    for (const QString& text : texts)
        longest = std::max(longest, text.size());
    return longest;
}

int PaintedTexts::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // A fixed 96 DPI and depth keep font sizes and layout apart from the machine's screen.
        return 96;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace testsupport
