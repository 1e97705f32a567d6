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

// The same wherever that works. Where it does not (a folder the user may not
// create files in, holding a file made writable for them; a disk too full
// for a second copy), an existing regular file is rewritten in place: the
// new length is taken up first, then the old bytes are overwritten, then the
// file is cut to length; a write that fails on the way puts the old bytes
// back, so the old file stays as it was wherever the system lets it.
WriteResult writeFileAtomicallyOrInPlace(const QString& path, const QByteArray& bytes);
WriteResult writeFileAtomicallyOrInPlace(const QString& path, const std::vector<std::uint8_t>& bytes);

// Tests decide here whether a temporary file may be made beside a target;
// a refusal fails as an unwritable folder does, for the super-user too. An
// empty function leaves it to the file system.
using TemporaryFileGate = std::function<bool(const QString& target)>;
void setTemporaryFileGate(TemporaryFileGate gate);

// Tests break off an in-place write here: given where a write starts and how
// long it is, how many of its bytes reach the file before it fails (its
// length lets it through whole). An empty function lets every write through.
using InPlaceWriteFault = std::function<qint64(qint64 offset, qint64 length)>;
void setInPlaceWriteFault(InPlaceWriteFault fault);

enum class ReadStatus { Ok, Missing, Unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
    QString error;
    bool ok() const { return status == ReadStatus::Ok; }
};

// Missing: nothing, or a folder, at path. Unreadable: the file exists but
// cannot be opened or read, or is no regular file (a named pipe or a device
// would block the open or never end). Reads at most maxBytes when that is >= 0.
ReadResult readWholeFile(const QString& path, qint64 maxBytes = -1);

std::vector<std::uint8_t> toByteVector(const QByteArray& bytes);

} // namespace vandrel
