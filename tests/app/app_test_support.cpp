/*
 * Implements a settings store kept in a map and the fixture that runs a main window against it.
 * SetUp redirects the per-user settings and the file dialogs, load() hands the pending store to a
 * new window, and TearDown undoes the dialog hook. Tests fill m_pendingProfile before load() and
 * read the same store through m_profile afterwards.
 */
#include "app_test_support.h"

#include "platform/file_dialogs.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cctype>

namespace vandrel::test {

// The newline keeps pairs such as "ab", "c" and "a", "bc" from sharing a map key.
std::string MemoryProfile::fold(const std::string& section, const std::string& key)
{
    std::string s = section + '\n' + key;
    // Taking unsigned char matters because tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string MemoryProfile::readString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) const
{
    auto it = m_values.find(fold(section, key));
    // A stored value is cut to 254 characters; the default is returned at full length.
    return it == m_values.end() ? defaultValue : it->second.substr(0, 254);
}

bool MemoryProfile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    // The log keeps the caller's spelling and the order of writes, repeats included, while the map
    // holds the last value. set() skips the log, so prepared values don't appear as writes.
    writes.push_back({section, key, value});
    m_values[fold(section, key)] = value;
    return true;
}

void MemoryProfile::set(const std::string& section, const std::string& key, const std::string& value)
{
    m_values[fold(section, key)] = value;
}

bool MemoryProfile::has(const std::string& section, const std::string& key) const
{
    return m_values.count(fold(section, key)) != 0;
}

std::string MemoryProfile::value(const std::string& section, const std::string& key) const
{
    return readString(section, key, "<missing>");
}

void WindowTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // setPath has no effect on QSettings objects that already exist, so it runs before load()
    // builds the window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
    // The responder captures this, which is why TearDown has to replace it before the fixture
    // goes.
    setFileDialogResponder([this](const FileDialogRequest&) {
        if (m_fileAnswers.empty())
            return QString();
        const QString path = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        return path;
    });
}

void WindowTest::TearDown()
{
    m_window.reset();
    setFileDialogResponder({});
}

MainWindow& WindowTest::load()
{
    // The raw pointer is taken before the move empties m_pendingProfile. Another load() in the
    // same test therefore needs a new pending profile first, and it ends the life of the store
    // m_profile pointed to.
    m_profile = m_pendingProfile.get();
    m_window = std::make_unique<MainWindow>(m_dir.path(), std::move(m_pendingProfile));
    m_window->Form_Load();
    return *m_window;
}

QVariant WindowTest::placement(const QString& key) const
{
    QSettings s(QStringLiteral("Vandrel"), QStringLiteral("Vandrel"));
    return s.value(QStringLiteral("Settings/") + key);
}

} // namespace vandrel::test
