/*
 * Reads and writes single INI entries by treating the whole file as a list of byte lines.
 * readString and writeString both load it with readContent, cut it with splitLines and find the
 * entry with locate. A read then decodes the value; a write replaces or adds the entry line, with
 * a section line if needed, and hands the joined text to writeFileAtomicallyOrInPlace. Nothing is
 * cached, so each call sees the file as it is at that moment.
 */
#include "platform/profile_file.h"

#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <optional>

namespace vandrel {

namespace {

// A trailing "\r" counts as a blank, so CRLF files match and read like LF files.
QByteArray trimmedBlanks(QByteArray s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.mid(b, e - b);
}

// Expects a already trimmed, as locate passes it; b is the caller's name and is trimmed here.
bool sameName(const QByteArray& a, const std::string& b)
{
    return QString::fromUtf8(a).compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

struct Lines {
    QList<QByteArray> lines; // without their "\n"; a "\r" stays on the line
    bool endsWithNewline = true;
    bool crlf = false;
};

Lines splitLines(const QByteArray& content)
{
    Lines out;
    if (content.isEmpty()) return out;
    out.crlf = content.contains("\r\n");
    out.endsWithNewline = content.endsWith('\n');
    out.lines = content.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece after the last newline; that piece is no
    // line and would grow into a blank one on writing.
    if (out.endsWithNewline) out.lines.removeLast();
    return out;
}

// Where section/key sit among the lines.
struct Location {
    qsizetype section = -1;    // the "[section]" line
    qsizetype key = -1;        // the "key=" line in it
    qsizetype lastEntry = -1;  // the last non-blank line of the section
};

// Stops at the first matching key of the first matching section; an index stays -1 for what was
// not found.
Location locate(const QList<QByteArray>& lines, const std::string& section, const std::string& key)
{
    Location loc;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = trimmedBlanks(lines[i]);
        // The byte order mark is taken off this copy only, so a "[section]" behind it is
        // recognised and the file keeps the mark.
        if (i == 0 && line.startsWith("\xEF\xBB\xBF")) line = trimmedBlanks(line.mid(3));
        if (line.startsWith('[')) {
            if (inSection) break; // only the first section of that name counts
            qsizetype close = line.indexOf(']');
            // Without a "]" the rest of the line is the name: "[Ports" opens section "Ports".
            if (close < 0) close = line.size();
            if (sameName(trimmedBlanks(line.mid(1, close - 1)), section)) {
                inSection = true;
                loc.section = i;
                loc.lastEntry = i;
            }
            continue;
        }
        if (!inSection || line.isEmpty()) continue;
        // Comments and lines without "=" count here too, so a new key goes below them but above
        // the blank lines before the next section.
        loc.lastEntry = i;
        if (line.startsWith(';')) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        if (sameName(trimmedBlanks(line.left(eq)), key)) {
            loc.key = i;
            break;
        }
    }
    return loc;
}

// Missing is kept apart from Unreadable because a write may create the first but must leave the
// second alone.
enum class Content { Missing, Read, Unreadable };

Content readContent(const QString& path, QByteArray& out)
{
    const QFileInfo info(path);
    if (!info.exists()) return Content::Missing;
    QFile file(path);
    // A folder, or a named pipe or device, which would block the open.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return Content::Unreadable;
    out = file.readAll();
    return file.error() == QFileDevice::NoError ? Content::Read : Content::Unreadable;
}

// Counts code points, not UTF-16 units, so a surrogate pair is never cut in half.
QString cutToLength(const QString& s, int max)
{
    const QList<uint> codePoints = s.toUcs4();
    if (codePoints.size() <= max) return s;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), max);
}

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

std::string ProfileFile::readString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) const
{
    // The profile functions drop trailing blanks of the default too.
    QString result = QString::fromStdString(defaultValue);
    while (result.endsWith(QLatin1Char(' '))) result.chop(1);

    QByteArray content;
    if (readContent(m_path, content) == Content::Read) {
        const Lines lines = splitLines(content);
        const Location loc = locate(lines.lines, section, key);
        // A key that is present but empty gives an empty string; the default stands only when the
        // key or the file cannot be found or read.
        if (loc.key >= 0) {
            const QByteArray& line = lines.lines[loc.key];
            // Only the first "=" separates, so "k=a=b" gives "a=b".
            QByteArray value = trimmedBlanks(line.mid(line.indexOf('=') + 1));
            // The size check keeps a lone quote as the value. One pair is removed after trimming,
            // so blanks inside the quotes survive.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
                && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            result = QString::fromUtf8(value);
        }
    }
    return cutToLength(result, kMaxValueLength).toStdString();
}

bool ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)
        || key.find('=') != std::string::npos || section.find(']') != std::string::npos
        || QString::fromStdString(key).trimmed().isEmpty()
        || QString::fromStdString(section).trimmed().isEmpty())
        return false;

    QByteArray content;
    if (readContent(m_path, content) == Content::Unreadable)
        return false; // rewriting it would lose the lines we could not read

    Lines lines = splitLines(content);
#ifdef Q_OS_WIN
    const bool crlf = content.isEmpty() || lines.crlf;
#else
    const bool crlf = lines.crlf;
#endif
    const QByteArray cr = crlf ? QByteArray("\r") : QByteArray();
    const QByteArray entry = QByteArray::fromStdString(key) + '=' + QByteArray::fromStdString(value) + cr;

    const Location loc = locate(lines.lines, section, key);
    if (loc.key >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and old blanks or
        // quotes go.
        lines.lines[loc.key] = entry;
    } else if (loc.section >= 0) {
        lines.lines.insert(loc.lastEntry + 1, entry);
    } else {
        lines.lines.append('[' + QByteArray::fromStdString(section) + ']' + cr);
        lines.lines.append(entry);
    }

    QByteArray out = lines.lines.join('\n');
    // join() puts no newline after the last line, so it is added here, even if the file had none
    // before.
    out.append('\n');

    return writeFileAtomicallyOrInPlace(m_path, out).ok;
}

} // namespace vandrel
