/*
 * Builds a closed world for the run and puts scripted answers in place of its dialogs. The
 * constructor makes the folders and sets the environment, prepare() fills them with settings and
 * data files, and installSeams() hooks in the answers, which pick among those files through
 * chooseFile(). Choices come from the caller's rng, so the order of the draws is part of what a
 * seed replays. m_log also serves as the mark that the hooks are installed.
 */
#include "sandbox.h"

#include "image/data_file.h"
#include "platform/file_dialogs.h"
#include "platform/printer_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <vector>

namespace vandrel::monkey {

namespace {
// Installing and removing the link handlers both walk this list, so a scheme added here is covered
// by both.
const char* const kUrlSchemes[] = {"http", "https", "ftp", "mailto", "file"};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
} // namespace

// The root is made absolute because it goes into environment variables and file paths that must
// still hold if the working directory changes.
Sandbox::Sandbox(const QString& root) : m_root(QDir(root).absolutePath())
{
    QDir dir;
    for (const char* sub : {"program", "home/.config", "home/.local/share", "home/.cache", "runtime", "tmp",
                            "data", "print", "dev"})
        dir.mkpath(m_root + QLatin1Char('/') + QLatin1String(sub));
    // A runtime directory has to be accessible to its owner alone, that is mode 0700.
    QFile::setPermissions(m_root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const auto set = [this](const char* name, const char* sub) {
        qputenv(name, (m_root + QLatin1Char('/') + QLatin1String(sub)).toLocal8Bit());
    };
    // Per-user settings, caches and the printer's user options stay in here.
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "home/.config");
    set("XDG_DATA_HOME", "home/.local/share");
    set("XDG_CACHE_HOME", "home/.cache");
    set("XDG_RUNTIME_DIR", "runtime");
    set("TMPDIR", "tmp");
    // No print server: a job that reaches the system's printer finds none.
    set("CUPS_SERVER", "dev/no-print-server");
    // Qt's own dialogs rather than a desktop's, which the run could not drive.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("GNOME_DESKTOP_SESSION_ID");
}

// The installed answers and link handlers point at this object, so they must go before it does.
Sandbox::~Sandbox() { removeSeams(); }

void Sandbox::prepare(const QString& radioDevice, const QString& helpFile, Rng& rng)
{
    QString ini = QStringLiteral("[Port Devices]\r\nCOM1=%1\r\n").arg(radioDevice);
    // A regular file: the port opens no terminal.
    const QString notATty = m_root + QStringLiteral("/dev/not-a-tty");
    writeBytes(notATty, "not a terminal\n");
    ini += QStringLiteral("COM4=%1\r\n").arg(notATty);
    // The first arg() fills both %1 places and the second puts in the root: port 2 becomes
    // COM2=<root>/dev/ttyMissing2. With the root filled in last, a percent sign in its path is not
    // taken for a place marker.
    for (int port = 2; port <= 16; ++port)
        if (port != 4)
            ini += QStringLiteral("COM%1=%2/dev/ttyMissing%1\r\n").arg(port).arg(m_root);
    writeBytes(programFolder() + QStringLiteral("/Vandrel.ini"), ini.toLocal8Bit());
    QFile::copy(helpFile, programFolder() + QStringLiteral("/Vandrel.hlp"));

    // Files for the open dialog: a good one, damaged ones, and odd ones.
    const std::vector<Byte> good = writeDataFile(CodeplanImage{});
    const QByteArray goodBytes(reinterpret_cast<const char*>(good.data()), qsizetype(good.size()));
    writeBytes(dataFolder() + QStringLiteral("/default.QDA"), goodBytes);
    for (int i = 1; i <= 3; ++i) {
        // The copy shares its bytes with goodBytes until the first write detaches it, so each of
        // the three files starts from the good contents.
        QByteArray spoilt = goodBytes;
        // One to twelve overwrites; a position can come up twice or get the value it had, so fewer
        // bytes may really differ.
        for (int k = rng.between(1, 12); k > 0; --k)
            spoilt[rng.below(int(spoilt.size()))] = char(rng.below(256));
        writeBytes(dataFolder() + QStringLiteral("/spoilt%1.QDB").arg(i), spoilt);
    }
    writeBytes(dataFolder() + QStringLiteral("/short.QDA"), goodBytes.left(rng.between(1, 700)));
    writeBytes(dataFolder() + QStringLiteral("/empty.QDA"), QByteArray());
    QByteArray noise(rng.between(1, 2000), '\0');
    for (auto& c : noise)
        c = char(rng.below(256));
    writeBytes(dataFolder() + QStringLiteral("/noise.QDB"), noise);
    // A folder named like a data file; chooseFile() lists folders too, so it can be chosen for
    // opening.
    QDir().mkpath(dataFolder() + QStringLiteral("/folder.QDA"));
}

// Holds references only and is built for a single chooseFile() call; it must not outlive the
// request.
struct FileChoiceContext {
    const FileDialogRequest& request;
    Rng& rng;
};

// Returns an absolute path in the data folder, or an empty string for Cancel, one time in five.
QString Sandbox::chooseFile(const FileChoiceContext& c)
{
    const QDir data(dataFolder());
    if (c.rng.percent(20))
        return {};   // Cancel
    QString name;
    if (c.request.mode == FileDialogMode::Open) {
        // Sorted by name, so that an index drawn on a replay means the same file whatever order
        // the file system lists them in. Files saved earlier in the run are among the choices.
        QStringList files = data.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        files << QStringLiteral("missing.QDA");
        name = files[c.rng.below(int(files.size()))];
    } else {
        // Besides plain new names these cover an existing file, a missing folder and a name that
        // belongs to a folder.
        static const char* const names[] = {"saved.QDA", "saved.QDB", "other.QDA", "plain", "default.QDA",
                                            "no-folder/saved.QDA", "folder.QDA"};
        name = QLatin1String(names[c.rng.below(int(std::size(names)))]);
        // The dialog adds its default extension to a name without one.
        if (QFileInfo(name).suffix().isEmpty())
            name += QLatin1Char('.') + c.request.defaultExtension;
    }
    return data.filePath(name);
}

// Both answers keep a reference to rng, and log is kept by address, so the two must live until
// removeSeams().
void Sandbox::installSeams(Rng& rng, StepLog& log)
{
    m_log = &log;
    setFileDialogResponder([this, &rng](const FileDialogRequest& request) {
        // The dialog refuses some choices with a message and stays open.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QString path = chooseFile({request, rng});
            m_log->note("  " + request.title.toStdString() + " dialog -> "
                        + (path.isEmpty() ? std::string("Cancel") : QDir(m_root).relativeFilePath(path).toStdString()));
            if (path.isEmpty() || acceptsChosenFile(path, request.mode, request.title))
                return path;
        }
        // Three refused choices in a row count as Cancel, which keeps the dialog from going on for
        // ever.
        return QString();
    });
    setPrinterDialogResponder([this, &rng](QPrinter* printer, const QString& title) {
        // The file is drawn even when the answer will be Cancel; moving that draw under the ok
        // test would shift the later draws of a seed.
        const bool ok = rng.percent(70);
        // A folder that does not exist now and then, so that printing fails.
        const QString file = rng.percent(15) ? m_root + QStringLiteral("/print/missing/out.pdf")
                                             : m_root + QStringLiteral("/print/out%1.pdf").arg(rng.below(3));
        m_log->note("  " + title.toStdString() + " -> "
                    + (ok ? QDir(m_root).relativeFilePath(file).toStdString() : std::string("Cancel")));
        if (ok && printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
        }
        return ok;
    });
    // Qt finds the slot by this name at run time, so renaming openUrl without changing the string
    // still compiles.
    for (const char* scheme : kUrlSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openUrl");
}

void Sandbox::removeSeams()
{
    // No log means nothing is installed, so a second call, or the destructor after an explicit
    // one, does nothing.
    if (!m_log)
        return;
    setFileDialogResponder({});
    setPrinterDialogResponder({});
    for (const char* scheme : kUrlSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    m_log = nullptr;
}

void Sandbox::openUrl(const QUrl& url)
{
    if (m_log)
        m_log->note("  link not opened: " + url.toString().toStdString());
}

} // namespace vandrel::monkey
