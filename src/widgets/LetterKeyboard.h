#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPixmap>
#include <QPoint>

#include <array>

namespace widgets {

// One key of the on-screen keyboard: a flat 22 x 22 button showing its face. It never
// takes the focus, so typing goes on where it was.
class LetterKey : public QAbstractButton
{
    Q_OBJECT
public:
    LetterKey(int tag, const QPixmap& face, QWidget* parent);

    int Tag() const { return m_tag; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_tag;
    QPixmap m_face;
};

// The 28 letter keys shared by the name searches: tags 0 to 25 type 'a' to 'z', 26 a
// blank, 27 an apostrophe. The faces show capitals, but the keys always type lower case.
class LetterKeyboard : public QObject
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

    LetterKey* Key(int tag) const { return m_keys.at(tag); }

    // What the key types.
    static QChar Character(int tag);
    // The "keybrd" bitmap with the capital letter (or the apostrophe) drawn on it in bold,
    // centred on x = 10, its top at 4 - 2 * dpiStep; the space key's face stays blank. Drawn
    // once and then kept in the pixmap cache.
    static QPixmap Face(int tag, int dpiStep);

signals:
    void LetterButtonClick(int tag);

private:
    // `fontKey`: the key of the application's font, which the faces are drawn in.
    static QPixmap Face(int tag, int dpiStep, const QString& fontKey);
    static QPixmap DrawFace(int tag, int dpiStep);

    std::array<LetterKey*, KeyCount> m_keys{};
};

} // namespace widgets
