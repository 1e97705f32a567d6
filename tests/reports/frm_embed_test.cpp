#include "reports/frm_embed.h"

#include "platform/font_dialog.h"
#include "reports/embedded_report.h"
#include "support/qt/scripted_messages.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

const QString kLimitMessage = QStringLiteral("It has been reached to the Top Size of the Input Text.");

std::vector<Byte> radioArea(const QString& text)
{
    std::vector<Byte> bytes = embeddedInfoBytes(text);
    bytes.resize(240, 0);
    return bytes;
}

class EmbeddedEditor : public testing::Test {
protected:
    ScriptedMessages messages;
    CodeplanImage image;
    int closeCalls = 0;

    void SetUp() override
    {
        InitEmbedFontDefaults();
        const char stamp[] = "20261217090507";
        for (int i = 0; i < 14; ++i)
            image.gLastProgrammingTime[i] = static_cast<Byte>(stamp[i]);
    }
    void TearDown() override { setFontDialogResponder({}); }

    void edit(const std::function<void(frmEmbed&)>& drive)
    {
        mnuEmbed_Click(image, [this] { ++closeCalls; }, [&](QDialog& d) {
            auto& editor = static_cast<frmEmbed&>(d);
            editor.show();
            drive(editor);
            return editor.result();
        });
    }

    static void placeCaret(frmEmbed& e, int position)
    {
        QTextCursor c = e.rtxtbEmbed->textCursor();
        c.setPosition(position);
        e.rtxtbEmbed->setTextCursor(c);
    }
};

TEST_F(EmbeddedEditor, OkStoresTheTextUpToTheFirstZeroTwoBytesACharacter)
{
    struct Case { const char* name; std::vector<Byte> before; QString shown; std::vector<Byte> after; };
    const Case cases[] = {
        {"after a reset", {}, "", {}},
        {"after a read", radioArea("Hello"), "Hello", embeddedInfoBytes("Hello")},
        {"line breaks are CR LF pairs", radioArea("ab\r\ncd"), "ab\ncd", embeddedInfoBytes("ab\r\ncd")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.m_EmbeddedInfo = c.before;
        QString shown;
        QString time;
        edit([&](frmEmbed& e) {
            shown = e.rtxtbEmbed->toPlainText();
            time = e.lblLastTime->text();
            e.cmdOK->click();
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(time, "2026-12-17, 09:05:07");
        EXPECT_EQ(image.m_EmbeddedInfo, c.after);
    }
    EXPECT_EQ(closeCalls, 3);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(EmbeddedEditor, CancelAndTheCloseButtonLeaveTheBytesAlone)
{
    const std::vector<Byte> before = radioArea("Keep me");
    for (bool closeButton : {false, true}) {
        image.m_EmbeddedInfo = before;
        edit([&](frmEmbed& e) {
            e.rtxtbEmbed->setPlainText("Something else");
            if (closeButton)
                e.close();
            else
                e.cmdCancel->click();
        });
        EXPECT_EQ(image.m_EmbeddedInfo, before);
    }
}

TEST_F(EmbeddedEditor, TypingThe120thCharacterTakesItBackAndWarns)
{
    const QString full(119, QLatin1Char('a'));
    image.m_EmbeddedInfo = embeddedInfoBytes(full);
    QString text;
    int caret = -1;
    edit([&](frmEmbed& e) {
        placeCaret(e, 50);
        QTest::keyClicks(e.rtxtbEmbed, "X");
        text = e.rtxtbEmbed->toPlainText();
        caret = e.rtxtbEmbed->textCursor().position();
        e.cmdOK->click();
    });
    EXPECT_EQ(text, full);
    EXPECT_EQ(caret, 50);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kLimitMessage);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown()[0].title, "Vandrel");
    EXPECT_EQ(image.m_EmbeddedInfo.size(), 238u);
}

TEST_F(EmbeddedEditor, LimitCountsALineBreakAsTwoCharacters)
{
    image.m_EmbeddedInfo = embeddedInfoBytes(QString(118, QLatin1Char('a')));
    QString text;
    edit([&](frmEmbed& e) {
        placeCaret(e, 118);
        QTest::keyClick(e.rtxtbEmbed, Qt::Key_Return);
        text = e.rtxtbEmbed->toPlainText();
        e.cmdOK->click();
    });
    EXPECT_EQ(text, QString(118, QLatin1Char('a')));
    EXPECT_EQ(messages.texts(), QStringList{kLimitMessage});
    EXPECT_EQ(image.m_EmbeddedInfo.size(), 236u);
}

TEST_F(EmbeddedEditor, PasteEndingBeyondTheLimitIsUndone)
{
    const QString before(100, QLatin1Char('b'));
    image.m_EmbeddedInfo = embeddedInfoBytes(before);
    QString text;
    edit([&](frmEmbed& e) {
        placeCaret(e, 100);
        e.rtxtbEmbed->textCursor().insertText(QString(30, QLatin1Char('c')));
        text = e.rtxtbEmbed->toPlainText();
        e.cmdOK->click();
    });
    EXPECT_EQ(text, before);
    EXPECT_EQ(messages.texts(), QStringList{kLimitMessage});
    EXPECT_EQ(image.m_EmbeddedInfo, embeddedInfoBytes(before));
}

TEST_F(EmbeddedEditor, FullAreaWithoutZeroWarnsAsTheEditorOpens)
{
    image.m_EmbeddedInfo = embeddedInfoBytes(QString(120, QLatin1Char('z')));
    int shownBeforeAnyInput = 0;
    edit([&](frmEmbed& e) {
        shownBeforeAnyInput = static_cast<int>(messages.shown().size());
        e.cmdCancel->click();
    });
    EXPECT_EQ(shownBeforeAnyInput, 1);
    EXPECT_EQ(messages.texts(), QStringList{kLimitMessage});
    EXPECT_EQ(image.m_EmbeddedInfo.size(), 240u);
}

TEST_F(EmbeddedEditor, ChosenFontIsRoundedAndKeptForTheNextOpening)
{
    struct Case { double chosen; int stored; };
    for (const Case c : {Case{10.5, 10}, Case{11.5, 12}, Case{9, 9}}) {
        FontChoice preset;
        setFontDialogResponder([&](const FontChoice& p) -> std::optional<FontChoice> {
            preset = p;
            return FontChoice{"Liberation Serif", c.chosen, true, false};
        });
        const FontChoice before{gEmbedFontName, double(gEmbedFontSize), gEmbedFontBold, gEmbedFontItalic};
        QFont boxFont;
        edit([&](frmEmbed& e) {
            e.cmdFont->click();
            boxFont = e.rtxtbEmbed->font();
            e.cmdCancel->click();
        });
        EXPECT_EQ(preset, before);
        EXPECT_EQ(gEmbedFontName, "Liberation Serif");
        EXPECT_EQ(gEmbedFontSize, c.stored);
        EXPECT_TRUE(gEmbedFontBold);
        EXPECT_EQ(boxFont.pointSize(), c.stored);
        EXPECT_TRUE(boxFont.bold());
    }

    // Cancelled: nothing changes; the editor opens in the font kept so far.
    setFontDialogResponder([](const FontChoice&) { return std::nullopt; });
    QFont boxFont;
    edit([&](frmEmbed& e) {
        e.cmdFont->click();
        boxFont = e.rtxtbEmbed->font();
        e.cmdOK->click();
    });
    EXPECT_EQ(gEmbedFontSize, 9);
    EXPECT_EQ(boxFont.pointSize(), 9);
    EXPECT_EQ(boxFont.family(), "Liberation Serif");

    InitEmbedFontDefaults();
    EXPECT_EQ(gEmbedFontName, "Arial");
    EXPECT_EQ(gEmbedFontSize, 8);
    EXPECT_FALSE(gEmbedFontBold || gEmbedFontItalic);
}

} // namespace
} // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST(FontDialogPreset, OpensOnAFamilyTheDialogLists)
{
    const QStringList listed = QFontDatabase::families();
    for (const char* name : {"Arial", "Liberation Serif"}) {
        SCOPED_TRACE(name);
        const QFont f = fontDialogPreset(FontChoice{name, 8, true, false});
        EXPECT_TRUE(listed.contains(f.family())) << f.family().toStdString();
        EXPECT_EQ(f.pointSize(), 8);
        EXPECT_TRUE(f.bold());
        EXPECT_FALSE(f.italic());
    }
    EXPECT_EQ(fontDialogPreset(FontChoice{"Liberation Serif", 8, false, false}).family(), "Liberation Serif");
}

} // namespace
} // namespace vandrel::test
