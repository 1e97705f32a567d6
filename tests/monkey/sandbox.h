#pragma once
// Keeps the run inside one folder: the program folder with its settings
// file, a home of its own, the files the dialogs offer, and the printer's
// output. The file and printer dialogs are answered with choices inside it,
// and links are not handed to the desktop.

#include "rng.h"
#include "step_log.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace vandrel::monkey {

struct FileChoiceContext;

class Sandbox : public QObject {
    Q_OBJECT
public:
    // Makes the folders under root and points the environment at them; call
    // before the QApplication exists.
    explicit Sandbox(const QString& root);
    ~Sandbox() override;

    QString programFolder() const { return m_root + QStringLiteral("/program"); }
    QString dataFolder() const { return m_root + QStringLiteral("/data"); }

    // Writes "Vandrel.ini" mapping COM1 to radioDevice and every other port
    // to a device inside the sandbox (none that exists on the machine), and
    // the data files the open dialog offers. helpFile is copied beside it.
    void prepare(const QString& radioDevice, const QString& helpFile, Rng& rng);

    // Installs the dialog answers and the link handlers; the answers draw on
    // rng and are noted in log.
    void installSeams(Rng& rng, StepLog& log);
    void removeSeams();

public slots:
    void openUrl(const QUrl& url);

private:
    QString chooseFile(const FileChoiceContext& c);

    QString m_root;
    StepLog* m_log = nullptr;
};

} // namespace vandrel::monkey
