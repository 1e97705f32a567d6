#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the
// target that is renamed over it only when complete, so a failed write
// leaves the old file whole.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vandrel {

struct WriteResult {
    bool ok = false;
    QString error; // the system's description when !ok
};

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);
WriteResult writeFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes);

// The same where a temporary file can be made beside the target; where none
// can (a folder the user may not create files in, holding a file made
// writable for them), the target is rewritten in place instead.
WriteResult writeFileAtomicallyOrInPlace(const QString& path, const QByteArray& bytes);

// Tests decide here whether a temporary file may be made beside a target;
// a refusal fails as an unwritable folder does, for the super-user too. An
// empty function leaves it to the file system.
using TemporaryFileGate = std::function<bool(const QString& target)>;
void setTemporaryFileGate(TemporaryFileGate gate);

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
