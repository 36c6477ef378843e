#pragma once

// Helpers shared by the fuzz targets: breaking a property, and reading a structured
// input from the fuzzer's bytes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

// The scratch folder of the targets that read files; made on first use.
inline std::unique_ptr<QTemporaryDir>& Scratch()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// A broken property aborts, which both libFuzzer and the replay report as a crash.
[[noreturn]] inline void Fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "Fuzz property broken: %s\n%s\n", what, qUtf8Printable(detail));
    Scratch().reset(); // an abort leaves no static to clean up
    std::abort();
}

inline void Check(bool holds, const char* what, const QString& detail = QString())
{
    if (!holds)
        Fail(what, detail);
}

// Takes fields off the front of the input; past its end every field reads as zero or empty.
class Input
{
  public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    template <typename T> T Number()
    {
        std::array<unsigned char, sizeof(T)> bytes{};
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = Byte();
        return std::bit_cast<T>(bytes);
    }

    // A length byte, then that many bytes (fewer at the end of the input).
    QByteArray Field()
    {
        const size_t wanted = Byte();
        const size_t taken = wanted < m_size - m_pos ? wanted : m_size - m_pos;
        const QByteArray bytes(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(taken));
        m_pos += taken;
        return bytes;
    }

    QByteArray Rest()
    {
        const QByteArray bytes(reinterpret_cast<const char*>(m_data + m_pos),
                               qsizetype(m_size - m_pos));
        m_pos = m_size;
        return bytes;
    }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

inline QString Text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The scratch folder, kept for the whole run; in memory where it can be, as the settings
// flush every write to disk.
inline QString ScratchDir()
{
    std::unique_ptr<QTemporaryDir>& dir = Scratch();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir(QStringLiteral("/dev/shm")).exists()
                                                  ? QStringLiteral("/dev/shm/torvale-fuzz-XXXXXX")
                                                  : QDir::tempPath() +
                                                        QStringLiteral("/torvale-fuzz-XXXXXX"));
        if (!dir->isValid())
            Fail("no scratch folder", dir->errorString());
    }
    return dir->path();
}

// Writes the bytes to a file of the scratch folder and returns its path.
inline QString ScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = ScratchDir() + '/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write a scratch file", file.errorString());
    return path;
}

} // namespace fuzz
