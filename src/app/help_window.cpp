/*
 * Shows an HTML help file in a text browser beside two lists that are picked out of the same text
 * with regular expressions. Each call of showContents or showIndex loads the file anew, rebuilds
 * both lists and then brings the window to the front. A list item carries its anchor in
 * Qt::UserRole, and the lists, the keyword box and the contents page reach the browser through
 * showAnchor.
 */
#include "app/help_window.h"

#include "platform/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vandrel {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Vandrel Help"));
    resize(760, 560);

    m_tabs = new QTabWidget;
    m_topics = new QListWidget;
    m_tabs->addTab(m_topics, QStringLiteral("Contents"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    m_keyword = new QLineEdit;
    m_keyword->setPlaceholderText(QStringLiteral("Type the first letters of a keyword"));
    m_index = new QListWidget;
    indexLayout->addWidget(m_keyword);
    indexLayout->addWidget(m_index);
    m_tabs->addTab(indexPage, QStringLiteral("Index"));

    m_browser = new QTextBrowser;
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);

    auto* split = new QSplitter;
    split->addWidget(m_tabs);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(m_keyword, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
    connect(m_keyword, &QLineEdit::returnPressed, this, &HelpWindow::openSelectedKeyword);
    // Topics open on a single click as well as on activation; the index below reacts to activation
    // only, so that a click there can just select.
    connect(m_topics, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item)
            showAnchor(item->data(Qt::UserRole).toString());
    });
    connect(m_topics, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item)
            showAnchor(item->data(Qt::UserRole).toString());
    });
    connect(m_index, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item)
            showAnchor(item->data(Qt::UserRole).toString());
    });
}

bool HelpWindow::load(const QString& helpFile)
{
    QFile f(helpFile);
    // A failure returns before anything is changed, so the page and lists of an earlier load stay
    // as they were.
    if (!QFileInfo(helpFile).isFile() || !f.open(QIODevice::ReadOnly)) {
        showMessage(Message{QStringLiteral("Cannot open the help file \"%1\".\n"
                                           "Check that it is installed beside the program.")
                                .arg(QDir::toNativeSeparators(helpFile)),
                            QStringLiteral("Vandrel Help"), MsgIcon::Exclamation, MsgButtons::Ok});
        return false;
    }
    const QString html = QString::fromUtf8(f.readAll());
    m_file = helpFile;
    // setHtml gives the browser no file location, so relative names in the page are looked up in
    // the help file's folder.
    m_browser->setSearchPaths({QFileInfo(helpFile).absolutePath()});
    // The .hlp suffix is not one QTextBrowser knows, so the text goes in as HTML.
    m_browser->setHtml(html);

    m_entries.clear();
    // With the first marker missing, the second search starts at 0 merely to have a valid
    // position; the test below then leaves the index empty.
    const int from = html.indexOf(QLatin1String("<!-- index -->"));
    const int to = html.indexOf(QLatin1String("<!-- /index -->"), from < 0 ? 0 : from);
    if (from >= 0 && to > from) {
        // For <a href="#ports">Ports</a> the first capture is the anchor "ports" and the second
        // the keyword "Ports". A link with further attributes or nested tags does not match.
        static const QRegularExpression link(
            QStringLiteral("<a\\s+href=\"#([^\"]+)\"\\s*>([^<]+)</a>"),
            QRegularExpression::CaseInsensitiveOption);
        auto it = link.globalMatch(html.mid(from, to - from));
        while (it.hasNext()) {
            const auto m = it.next();
            m_entries.push_back({m.captured(2).trimmed(), m.captured(1)});
        }
    }
    m_topics->clear();
    // The named anchor must be empty and stand before the heading text: <h2><a
    // name="read"></a>Reading</h2> gives the topic "Reading" with the anchor "read".
    static const QRegularExpression heading(
        QStringLiteral("<h[12]>\\s*<a\\s+name=\"([^\"]+)\"\\s*>\\s*</a>([^<]+)</h[12]>"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Passing the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(m.captured(2).trimmed(), m_topics);
        item->setData(Qt::UserRole, m.captured(1));
    }
    m_index->clear();
    for (const auto& e : m_entries) {
        auto* item = new QListWidgetItem(e.keyword, m_index);
        item->setData(Qt::UserRole, e.anchor);
    }
    return true;
}

QStringList HelpWindow::keywords() const
{
    QStringList out;
    for (const auto& e : m_entries)
        out << e.keyword;
    return out;
}

void HelpWindow::showAnchor(const QString& anchor)
{
    m_anchor = anchor;
    m_browser->scrollToAnchor(anchor);
}

bool HelpWindow::showContents(const QString& helpFile)
{
    if (!load(helpFile))
        return false;
    m_tabs->setCurrentIndex(0);
    show();
    raise();
    activateWindow();
    showAnchor(kContentsAnchor);
    return true;
}

bool HelpWindow::showIndex(const QString& helpFile, const QString& keyword)
{
    if (!load(helpFile))
        return false;
    m_tabs->setCurrentIndex(1);
    m_keyword->setText(keyword);
    // setText emits textChanged only when the text differs. Opening the index twice with an empty
    // keyword would otherwise leave the rebuilt list without a selection.
    filterIndex(keyword);
    show();
    raise();
    activateWindow();
    m_keyword->setFocus();
    return true;
}

// Text without a match keeps the current row, so Enter then opens the entry selected before.
void HelpWindow::filterIndex(const QString& text)
{
    // Like a keyword index: select the first entry that begins with the text.
    const QString t = text.trimmed();
    for (int i = 0; i < m_index->count(); ++i) {
        if (!t.isEmpty() && m_index->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
            m_index->setCurrentRow(i);
            m_index->scrollToItem(m_index->item(i));
            return;
        }
    }
    if (t.isEmpty() && m_index->count() > 0)
        m_index->setCurrentRow(0);
}

void HelpWindow::openSelectedKeyword()
{
    if (auto* item = m_index->currentItem())
        showAnchor(item->data(Qt::UserRole).toString());
}

} // namespace vandrel
