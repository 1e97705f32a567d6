#pragma once
// The codeplan controller over real editors in a small window of their own:
// the channel and function frames, the radio-record labels, the File menu
// items, a settings store in memory, scripted messages and file dialogs.

#include "app/codeplan_controller.h"
#include "app_test_support.h"
#include "editors/channel_editor.h"
#include "editors/editor_host.h"
#include "editors/function_panels.h"
#include "platform/file_dialogs.h"
#include "support/qt/scripted_messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <deque>
#include <memory>
#include <vector>

namespace vandrel::test {

// Answers the file dialogs from a script (an empty path is Cancel) and
// records each request.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    void answer(const QString& path) { m_script.push_back(path); }
    const std::vector<FileDialogRequest>& requests() const { return m_requests; }

private:
    std::deque<QString> m_script;
    std::vector<FileDialogRequest> m_requests;
};

class CodeplanRig : public EditorHost {
public:
    CodeplanRig();
    ~CodeplanRig() override;

    // EditorHost
    CodeplanImage& image() override { return m_Image; }
    void markModified() override;
    void closeCellEditors() override;
    int selectCallPosition() override;
    void selCallModeChanged(int mode) override;

    // The factory codeplan shown and marked saved, as after the window's load.
    void load();
    void markSaved();

    QString caption() const { return window.windowTitle(); }
    QString cell(int row, int col) const { return channels->cellText(row, col); }
    QString ttsCell(int row, int col) const;
    int position(QComboBox* box) const { return box->currentIndex(); }
    QComboBox* radio(int i) const { return panels->cboRadio[static_cast<std::size_t>(i)]; }
    QComboBox* scan(int i) const { return panels->cboScan[static_cast<std::size_t>(i)]; }
    QComboBox* key(int i) const { return panels->cboKey[static_cast<std::size_t>(i)]; }
    // A path in the temporary folder.
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    MemoryProfile settings;

    QWidget window;
    QWidget* Picture1 = nullptr;
    QGroupBox* fraModel = nullptr;
    QGroupBox* fraChannel = nullptr;
    FunctionFrames frames{};
    QLabel* lblID = nullptr;
    QLabel* lblVer = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileClose = nullptr;
    std::array<QAction*, 5> mnuRecentFile{};
    QAction* seperator4 = nullptr;

    CodeplanImage m_Image;
    QString m_FileName;
    QString m_AppPath;
    bool DataSaved = true;
    bool DataChanged = false;
    std::int16_t m_CloseCancelled = 0;
    int modifiedCalls = 0;

    std::unique_ptr<ChannelEditor> channels;
    std::unique_ptr<FunctionPanels> panels;
    std::unique_ptr<CodeplanController> controller;
};

} // namespace vandrel::test
