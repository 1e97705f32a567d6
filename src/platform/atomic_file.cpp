#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace vandrel {

namespace {

TemporaryFileGate& gate()
{
    static TemporaryFileGate g;
    return g;
}

InPlaceWriteFault& writeFault()
{
    static InPlaceWriteFault f;
    return f;
}

QString notRegular(const QString& path) { return QStringLiteral("%1 is not a regular file").arg(path); }

// Opens the temporary file beside the target; the reason when it cannot.
QString openTemporary(QSaveFile& file)
{
    // QSaveFile::fileName() is the final target, not the temporary name, so the gate judges the
    // path the caller asked for.
    if (gate() && !gate()(file.fileName()))
        return QStringLiteral("No temporary file can be made beside %1").arg(file.fileName());
    // Unbuffered: a write error must reach write(). A buffered write that
    // fails only in commit()'s final flush can go unnoticed and a cut-short
    // file be renamed over the target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString().isEmpty() ? QStringLiteral("Cannot open %1").arg(file.fileName())
                                            : file.errorString();
    // Empty text means success to both callers, which is why an empty errorString() above is
    // replaced by a message.
    return {};
}

WriteResult writeTemporaryAndRename(QSaveFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting(), which sets an error of its own over the one that explains
        // the failed write.
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

// The system's reason when the bytes do not all reach the file at offset.
QString writeAt(QFile& file, qint64 offset, QByteArrayView bytes)
{
    qint64 length = bytes.size();
    if (writeFault())
        length = std::clamp<qint64>(writeFault()(offset, length), 0, length);
    if (!file.seek(offset) || file.write(bytes.data(), length) != length)
        return file.errorString();
    if (length != bytes.size())
        return QStringLiteral("The write to %1 broke off").arg(file.fileName());
    return {};
}

WriteResult writeInPlace(const QString& path, const QByteArray& bytes)
{
    // A named pipe or a device would block the read of the old bytes.
    if (!QFileInfo(path).isFile())
        return {false, notRegular(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    const qint64 oldLength = file.size();
    const qint64 overwritten = std::min<qint64>(oldLength, bytes.size());
    const QByteArray old = file.read(overwritten);
    if (old.size() != overwritten)
        return {false, file.errorString()};

    // The part beyond the old end goes first: where the disk cannot hold the
    // new length this fails before any old byte is touched.
    if (bytes.size() > oldLength) {
        if (const QString error = writeAt(file, oldLength, QByteArrayView(bytes).sliced(oldLength));
            !error.isEmpty()) {
            file.resize(oldLength);
            return {false, error};
        }
    }
    QString error = writeAt(file, 0, QByteArrayView(bytes).first(overwritten));
    if (error.isEmpty() && bytes.size() < oldLength && !file.resize(bytes.size()))
        error = file.errorString();
    if (!error.isEmpty()) {
        writeAt(file, 0, old);
        file.resize(oldLength);
        return {false, error};
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    return {true, {}};
}

QByteArray toByteArray(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace

void setTemporaryFileGate(TemporaryFileGate g) { gate() = std::move(g); }

void setInPlaceWriteFault(InPlaceWriteFault f) { writeFault() = std::move(f); }

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (const QString error = openTemporary(file); !error.isEmpty())
        return {false, error};
    return writeTemporaryAndRename(file, bytes);
}

WriteResult writeFileAtomicallyOrInPlace(const QString& path, const QByteArray& bytes)
{
    const WriteResult replaced = writeFileAtomically(path, bytes);
    // Nothing is created in place: a file that did not exist stays away.
    if (replaced.ok || !QFileInfo(path).isFile())
        return replaced;
    return writeInPlace(path, bytes);
}

WriteResult writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    return writeFileAtomically(path, toByteArray(bytes));
}

WriteResult writeFileAtomicallyOrInPlace(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    return writeFileAtomicallyOrInPlace(path, toByteArray(bytes));
}

ReadResult readWholeFile(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (!info.isFile()) {
        result.status = ReadStatus::Unreadable;
        result.error = notRegular(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadStatus::Unreadable;
        result.error = file.errorString();
        return result;
    }
    result.bytes = maxBytes >= 0 ? file.read(maxBytes) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Unreadable;
        result.error = file.errorString();
        result.bytes.clear();
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

std::vector<std::uint8_t> toByteVector(const QByteArray& bytes)
{
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace vandrel
