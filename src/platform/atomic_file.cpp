/*
 * Writes whole files by filling a QSaveFile that is renamed over the target on commit, and reads
 * whole files with a status that tells a missing file from an unreadable one. Both public ways of
 * writing go through openTemporary() and then writeTemporaryAndRename(); they part only where no
 * temporary file can be opened, which is either reported or answered with a rewrite in place. The
 * gate is state shared by all writes and is asked before each opening.
 */
#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vandrel {

namespace {

TemporaryFileGate& gate()
{
    static TemporaryFileGate g;
    return g;
}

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

WriteResult writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate empties the target at once, so unlike the rename path a later failure here cannot
    // bring the old content back.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size())
        return {false, file.errorString()};
    file.close();
    // close() can fail too, so success is reported only after checking the error it leaves.
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace

void setTemporaryFileGate(TemporaryFileGate g) { gate() = std::move(g); }

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (const QString error = openTemporary(file); !error.isEmpty())
        return {false, error};
    return writeTemporaryAndRename(file, bytes);
}

WriteResult writeFileAtomicallyOrInPlace(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Only a failed opening leads to the rewrite in place; a failed write or rename is still
    // returned as an error, with the old file untouched.
    if (!openTemporary(file).isEmpty())
        return writeInPlace(path, bytes);
    return writeTemporaryAndRename(file, bytes);
}

WriteResult writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    return writeFileAtomically(
        path, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

ReadResult readWholeFile(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        result.status = ReadStatus::Missing;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadStatus::Unreadable;
        result.error = file.errorString();
        return result;
    }
    // A longer file is cut without an error: with maxBytes 16, a 40-byte file gives 16 bytes and
    // Ok.
    result.bytes = maxBytes >= 0 ? file.read(maxBytes) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Unreadable;
        result.error = file.errorString();
        // Part of the file may have been read before the error; callers must not get it.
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
