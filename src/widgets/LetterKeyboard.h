#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>

namespace widgets {

// The 28 letter keys shared by the name searches: tags 0 to 25 type 'a' to 'z', 26 a
// blank, 27 an apostrophe. The faces show capitals, but the keys always type lower case.
// One widget paints all the keys and plays their buttons (a pressed key sinks by a pixel,
// a release over it clicks): 28 widgets of their own cost every window that shows them a
// polish, a layout and a paint each. It never takes the focus, so typing goes on where it
// was.
class LetterKeyboard : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int KeyCount = 28;
    static constexpr int SpaceTag = 26;
    static constexpr int ApostropheTag = 27;
    static constexpr int KeySize = 22;
    static constexpr int KeyPitch = 21;

    // Builds the keys inside `parent`: key `tag` at `origin` plus KeyPitch times
    // (tag mod keysPerRow, tag div keysPerRow). The callers add their DpiStep offsets to
    // `origin`; the faces use `dpiStep` for the letter's height.
    LetterKeyboard(QWidget* parent, QPoint origin, int keysPerRow, int dpiStep);

    // Where key `tag` is, in the parent's coordinates.
    QRect KeyRect(int tag) const { return KeyArea(tag).translated(pos()); }
    // Clicks key `tag`, as a press and a release over it would.
    void Click(int tag);

    // What the key types.
    static QChar Character(int tag);
    // The "keybrd" bitmap with the capital letter (or the apostrophe) drawn on it in bold,
    // centred on x = 10, its top at 4 - 2 * dpiStep; the space key's face stays blank. Drawn
    // once and then kept in the pixmap cache.
    static QPixmap Face(int tag, int dpiStep);

    QSize sizeHint() const override { return size(); }

  signals:
    void LetterButtonClick(int tag);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // `fontKey`: the key of the application's font, which the faces are drawn in.
    static QPixmap Face(int tag, int dpiStep, const QString& fontKey);
    static QPixmap DrawFace(int tag, int dpiStep);

    // Key `tag` in this widget's coordinates.
    QRect KeyArea(int tag) const;
    // The key on top at `at`, or -1.
    int KeyAt(QPoint at) const;
    void SetDown(bool down);

    int m_keysPerRow;
    std::array<QPixmap, KeyCount> m_faces;
    int m_pressed = -1;  // the key the left button went down on, while it is held
    bool m_down = false; // the pressed key shows sunk: the mouse is over it
};

} // namespace widgets
