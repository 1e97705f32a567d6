#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the
// target that is renamed over it only when complete, so a failed write
// leaves the old file whole.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace vandrel {

struct WriteResult {
    bool ok = false;
    QString error; // the system's description when !ok
};

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);
WriteResult writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes);

enum class ReadStatus { Ok, Missing, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
    QString error;
    bool ok() const { return status == ReadStatus::Ok; }
};

// Missing: nothing, or a folder, at path. Unreadable: the file exists but
// cannot be opened or read. Reads at most maxBytes when that is >= 0.
ReadResult readWholeFile(const QString& path, qint64 maxBytes = -1);

std::vector<std::uint8_t> toByteVector(const QByteArray& bytes);

} // namespace vandrel
