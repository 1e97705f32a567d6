#pragma once
// The open and save file dialogs go through chooseFile(), so that tests can
// answer them without anything modal blocking.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vandrel {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    QString title;            // "Open", "Save", "Save As"
    QString filter;           // "Description|pattern|Description|pattern", first pair chosen
    QString defaultExtension; // without the dot, e.g. "QDA"
    QString startFolder;
    QString presetFileName;   // empty: the name of the dialog's last use
    FileDialogMode mode = FileDialogMode::Open;
};

// Open: the file must exist. Save: the folder must exist and an existing
// file is overwritten only after the user confirms. Both refuse a
// read-only file and stay open. Returns the chosen
// path, or an empty text when the user cancels.
QString chooseFile(const FileDialogRequest& request, QWidget* parent = nullptr);

// The dialogs' check of the chosen file: false, after telling the user,
// when it is an existing file that may not be written or, for a save, when
// its folder does not exist.
bool acceptsChosenFile(const QString& path, FileDialogMode mode, const QString& dialogTitle,
                       QWidget* parent = nullptr);

// "Data Files(*.QDA)|*.QDA|..." as Qt name filters, one per pair.
QStringList qtNameFilters(const QString& filter);

// Tests install a responder that records the request and returns a path
// (empty for Cancel); pass an empty function to restore the real dialog.
using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;
void setFileDialogResponder(FileDialogResponder responder);

} // namespace vandrel
