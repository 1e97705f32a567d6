#pragma once
// The help viewer: shows the help file "Vandrel.hlp" (HTML with named
// anchors) with a contents tab and a keyword index tab. The keyword index
// is the file's list of links between the markers <!-- index --> and
// <!-- /index -->. A help file that cannot be read is reported here.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace vandrel {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Both show the window; false (after a message) when the file cannot be read.
    bool showContents(const QString& helpFile);
    // Opens the keyword index with the given search text (empty: no search term).
    bool showIndex(const QString& helpFile, const QString& keyword = QString());

    // The keywords of the loaded file, in the file's order.
    QStringList keywords() const;
    // Shows the topic of the index entry that the search text selects.
    void openSelectedKeyword();

    QTabWidget* tabs() const { return m_tabs; }
    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* keywordBox() const { return m_keyword; }
    QListWidget* indexList() const { return m_index; }
    // The topics of the contents tab (the file's second-level headings).
    QListWidget* topicList() const { return m_topics; }
    QString helpFile() const { return m_file; }
    // The anchor last shown ("contents" for the contents page).
    QString currentAnchor() const { return m_anchor; }

    static inline const QString kContentsAnchor = QStringLiteral("contents");

private:
    struct Entry {
        QString keyword;
        QString anchor;
    };
    bool load(const QString& helpFile);
    void filterIndex(const QString& text);
    void showAnchor(const QString& anchor);

    QTabWidget* m_tabs = nullptr;
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_keyword = nullptr;
    QListWidget* m_index = nullptr;
    QListWidget* m_topics = nullptr;
    QString m_file;
    QString m_anchor;
    std::vector<Entry> m_entries;
};

} // namespace vandrel
