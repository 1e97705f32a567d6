/*
 * Answers a request for a file name either from the installed responder or from a Qt dialog built
 * out of the request. In the dialog, accept() passes the selected path to acceptsChosenFile(),
 * which explains a refusal in a message box; a responder's answer skips that check. Either way
 * chooseFile() remembers a non-empty result, and the next request without a preset name starts
 * from it.
 */
#include "platform/file_dialogs.h"

#include "platform/message_box.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace vandrel {

namespace {
FileDialogResponder& responder()
{
    static FileDialogResponder r;
    return r;
}

// The dialog shows the name of its last use when no name is preset.
QString& lastChosen()
{
    // One value for the whole program, shared by open and save requests whatever their filter.
    static QString path;
    return path;
}
// The common dialog refuses a read-only file and stays open.
class CommonFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        const FileDialogMode mode = acceptMode() == AcceptSave ? FileDialogMode::Save : FileDialogMode::Open;
        // Returning without the base accept() is what keeps the dialog open. Checking the first
        // path is enough because chooseFile() sets only modes that select a single file.
        if (!files.isEmpty() && !acceptsChosenFile(files.first(), mode, windowTitle(), this))
            return;
        QFileDialog::accept();
    }
};
} // namespace

bool acceptsChosenFile(const QString& path, FileDialogMode mode, const QString& dialogTitle, QWidget* parent)
{
    const QFileInfo info(path);
    const auto refuse = [&](const QString& why) {
        showMessage(Message{QDir::toNativeSeparators(path) + why, dialogTitle, MsgIcon::Exclamation, MsgButtons::Ok},
                    parent);
        return false;
    };
    // An existing target skips the folder check. For Open, a path that does not exist passes here
    // and is left to QFileDialog, whose ExistingFile mode turns it down.
    if (mode == FileDialogMode::Save && !info.exists() && !info.absoluteDir().exists())
        return refuse(QStringLiteral("\nPath does not exist.\nCheck the path and try again."));
    // Applies to Open as well as Save. Folders are let through, since QFileDialog::accept() enters
    // a folder instead of returning it.
    if (info.exists() && !info.isDir() && !info.isWritable())
        return refuse(QStringLiteral("\nThis file is set to read-only.\nTry again with a different file name."));
    return true;
}

void setFileDialogResponder(FileDialogResponder r) { responder() = std::move(r); }

QStringList qtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps over description and pattern pairs; a last description without a pattern is dropped,
    // and an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
#ifndef Q_OS_WIN
        // File names keep their letter case here; offer the lower-case twin too.
        for (qsizetype p = patterns.size() - 1; p >= 0; --p) {
            // Counting down from the original last index keeps the appended twins out of the loop.
            // "Data|*.QDA;*.BAK" becomes "Data (*.QDA *.BAK *.bak *.qda)", while "*.*" gets no
            // twin because lowering it changes nothing.
            const QString lower = patterns[p].toLower();
            if (lower != patterns[p] && !patterns.contains(lower))
                patterns.append(lower);
        }
#endif
        result.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return result;
}

QString chooseFile(const FileDialogRequest& request, QWidget* parent)
{
    QString chosen;
    if (responder()) {
        chosen = responder()(request);
    } else {
        CommonFileDialog dialog(parent, request.title, request.startFolder);
        const QStringList filters = qtNameFilters(request.filter);
        // The list shows each filter's own description, without the added lower-case pattern.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
        // first() must not be called on an empty list, which is what an empty request filter
        // produces.
        if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
        dialog.setDefaultSuffix(request.defaultExtension);
        if (request.mode == FileDialogMode::Open) {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        }
        const QString preset = request.presetFileName.isEmpty() ? lastChosen() : request.presetFileName;
        if (!preset.isEmpty()) dialog.selectFile(preset);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    // Cancelling keeps the earlier remembered path.
    if (!chosen.isEmpty()) lastChosen() = chosen;
    return chosen;
}

} // namespace vandrel
