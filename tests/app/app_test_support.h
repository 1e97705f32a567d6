#pragma once
// Shared pieces of the frame tests: a settings store in memory and a
// window fixture on a temporary program folder.

#include "app/main_window.h"
#include "image/profile_store.h"
#include "support/qt/scripted_messages.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vandrel::test {

// Section and key names match without letter case, as in the settings file.
class MemoryProfile : public ProfileStore {
public:
    struct Write {
        std::string section, key, value;
    };
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const override;
    bool writeString(const std::string& section, const std::string& key, const std::string& value) override;

    void set(const std::string& section, const std::string& key, const std::string& value);
    bool has(const std::string& section, const std::string& key) const;
    std::string value(const std::string& section, const std::string& key) const;
    std::vector<Write> writes;

private:
    static std::string fold(const std::string& section, const std::string& key);
    std::map<std::string, std::string> m_values;
};

// A loaded main window on a temporary folder, its messages scripted and its
// per-user settings kept in the same folder.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds and loads the window; `profile` stays reachable through m_profile.
    MainWindow& load();
    // A value of section "Settings" of the per-user settings; null when absent.
    QVariant placement(const QString& key) const;

    QTemporaryDir m_dir;
    ScriptedMessages m_messages;
    // Answers of the file dialogs, in order; none left means Cancel.
    std::deque<QString> m_fileAnswers;
    MemoryProfile* m_profile = nullptr;
    std::unique_ptr<MemoryProfile> m_pendingProfile = std::make_unique<MemoryProfile>();
    std::unique_ptr<MainWindow> m_window;
};

} // namespace vandrel::test
