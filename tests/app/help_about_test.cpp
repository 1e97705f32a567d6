/*
 * Drives the Help menu of a loaded main window and checks what the help window and the About box
 * then show. The menu tests put a small help file into the window's program folder, or leave it
 * out, trigger an action and read the widgets back through helpWindow(). The shipped help file and
 * closing the About box by its window button are tested on objects of their own, without a main
 * window. From the menu the About box is modal, so its checks run inside a callback that must be
 * set before the action is triggered.
 */
#include "app_test_support.h"

#include "app/about_dialog.h"
#include "app/help_window.h"
#include "app/modal_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>


namespace vandrel::test {
namespace {

class HelpCommands : public WindowTest {
protected:
    // A small help file with a contents page and a two-word index.
    void writeHelp()
    {
        // The file closes, and so is flushed, when f goes out of scope; the help window therefore
        // finds it complete. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        QFile f(m_dir.filePath(QStringLiteral("Vandrel.hlp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two headings with named anchors give two topics, and the list between the index comments
        // gives two keywords. Both keywords link to "ports", so opening either one must end at
        // that anchor.
        f.write("<html><body><h1><a name=\"contents\"></a>Help</h1><p>text</p>"
                "<h2><a name=\"ports\"></a>Ports</h2><p>ports</p>"
                "<!-- index --><ul><li><a href=\"#ports\">COM port</a></li>"
                "<li><a href=\"#ports\">dialout group</a></li></ul><!-- /index --></body></html>");
    }
};

TEST_F(HelpCommands, ContentsOpensTheHelpWindowOnTheContentsPage)
{
    writeHelp();
    MainWindow& w = load();
    w.mnuHelpContents->trigger();
    HelpWindow* help = w.helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->helpFile(), QDir(m_dir.path()).filePath(QStringLiteral("Vandrel.hlp")));
    EXPECT_EQ(help->tabs()->currentIndex(), 0);
    EXPECT_EQ(help->currentAnchor(), QStringLiteral("contents"));
    EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Ports")));
    ASSERT_EQ(help->topicList()->count(), 2);
    EXPECT_EQ(help->topicList()->item(1)->text(), QStringLiteral("Ports"));
    // Emitting the list's signal stands in for the user's double click or Enter. Item 1 is the
    // second heading, "Ports".
    emit help->topicList()->itemActivated(help->topicList()->item(1));
    EXPECT_EQ(help->currentAnchor(), QStringLiteral("ports"));
    EXPECT_TRUE(m_messages.shown().empty());
}

TEST_F(HelpCommands, IndexOpensTheKeywordIndexWithoutASearchTerm)
{
    writeHelp();
    MainWindow& w = load();
    w.mnuHelpSearchForHelpOn->trigger();
    HelpWindow* help = w.helpWindow();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->tabs()->currentIndex(), 1);
    EXPECT_TRUE(help->keywordBox()->text().isEmpty());
    EXPECT_EQ(help->keywords(), (QStringList{"COM port", "dialout group"}));

    // Typing selects the first matching keyword; Enter shows its topic.
    help->keywordBox()->setText(QStringLiteral("dia"));
    // An ASSERT, because the next line dereferences the item.
    ASSERT_NE(help->indexList()->currentItem(), nullptr);
    EXPECT_EQ(help->indexList()->currentItem()->text(), QStringLiteral("dialout group"));
    help->openSelectedKeyword();
    EXPECT_EQ(help->currentAnchor(), QStringLiteral("ports"));
}

TEST_F(HelpCommands, MissingHelpFileIsReportedByTheHelpWindow)
{
    MainWindow& w = load();
    w.mnuHelpContents->trigger();
    w.mnuHelpSearchForHelpOn->trigger();
    // Each of the two commands reports the missing file once. The size is asserted first because
    // the lines below index into the list.
    ASSERT_EQ(m_messages.shown().size(), 2u);
    EXPECT_TRUE(m_messages.shown()[0].text.contains(QStringLiteral("Vandrel.hlp")));
    EXPECT_EQ(m_messages.shown()[0].title, QStringLiteral("Vandrel Help"));
    EXPECT_FALSE(w.helpWindow()->isVisible());
}

TEST(ShippedHelpFile, HasContentsAndAKeywordIndexWhoseLinksResolve)
{
    // The shipped file, found from this source file's place in the tree.
    const QString path = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../help/Vandrel.hlp"));
    // A relative __FILE__ is resolved against the working directory, so the path can miss when the
    // tests run elsewhere; the test is then skipped, not failed.
    if (!QFile::exists(path))
        GTEST_SKIP() << "help file not found at " << path.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"contents\">")));

    HelpWindow help;
    ScriptedMessages messages;
    ASSERT_TRUE(help.showIndex(path));
    const QStringList keywords = help.keywords();
    EXPECT_GE(keywords.size(), 20);
    for (const char* k : {"COM port", "dialout group", "Port Devices", "channel grid", "printing", "PDF file"})
        EXPECT_TRUE(keywords.contains(QLatin1String(k))) << k;
    // Every index link and contents link names an anchor of the file.
    static const QRegularExpression href(QStringLiteral("href=\"#([^\"]+)\""));
    // The capture leaves out the "#": a link href="#ports" gives "ports", and the text must then
    // hold name="ports".
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString anchor = it.next().captured(1);
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(anchor))) << anchor.toStdString();
    }
}

TEST_F(HelpCommands, AboutShowsItsTextsAndKeepsTheLinkHidden)
{
    MainWindow& w = load();
    int runs = 0;
    // Runs in place of the dialog's own modal loop, while trigger() below is still busy. It holds
    // references to runs and w, so it has to be removed before they go out of scope.
    setModalRunner([&](QDialog& d) {
        ++runs;
        auto* about = qobject_cast<AboutDialog*>(&d);
        EXPECT_NE(about, nullptr);
        // EXPECT_NE goes on after a failure and ASSERT_NE cannot be used in a lambda that returns
        // a value, so the null case needs its own way out.
        if (!about)
            return 0;
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Vandrel Programming Software"));
        EXPECT_EQ(about->lblDescription->text(), QStringLiteral("Vandrel Programming Software  For Windows 98/NT/2000"));
        EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 2004.1.3"));
        EXPECT_EQ(about->cmdOK->text(), QStringLiteral("&Close"));
        // isHidden() tells whether the label itself was hidden, whereas isVisible() would also
        // depend on the dialog being on screen.
        EXPECT_TRUE(about->Label2->isHidden());
        EXPECT_TRUE(about->lblDisclaimer->isHidden());
        EXPECT_FALSE(about->Label1->isHidden());
        EXPECT_FALSE(about->Label3->isHidden());
        EXPECT_EQ(about->parentWidget(), nullptr);
        // Centres are whole pixels, so one pixel of rounding in x and one in y are allowed: 1 + 1
        // = 2.
        EXPECT_LE((about->geometry().center() - w.frameGeometry().center()).manhattanLength(), 2);
        about->cmdOK->click();
        EXPECT_EQ(about->result(), QDialog::Accepted);
        return about->result();
    });
    w.move(200, 150);
    w.mnuHelpAbout->trigger();
    setModalRunner({});
    // Without this count the test would pass if the dialog never opened, since the checks above
    // would not have run.
    EXPECT_EQ(runs, 1);
}

TEST(AboutDialog, ClosingWithTheWindowButtonEndsTheDialog)
{
    AboutDialog about;
    about.show();
    EXPECT_TRUE(about.close());
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Rejected);
}

} // namespace
} // namespace vandrel::test
