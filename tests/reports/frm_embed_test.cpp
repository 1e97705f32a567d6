/*
 * Opens the embedded-text editor through its menu handler, works it with key clicks and button
 * clicks, and compares the bytes left in the image with those expected. Text is held as 16-bit
 * code units, low byte first, in an area of 240 bytes, so 120 units fill it. The box shows less
 * than the bytes hold, such as one kind of line break for CR, LF and CR LF, so many tests check
 * that untouched units come back exactly. Messages are recorded and counted, not shown to a
 * person. The font settings are globals that outlast an editor, so they are reset before each
 * test.
 */
#include "reports/frm_embed.h"

#include "platform/font_dialog.h"
#include "reports/embedded_report.h"
#include "support/qt/recording_page_sink.h"
#include "support/qt/scripted_messages.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

using namespace std::literals;

const QString kLimitMessage = QStringLiteral("It has been reached to the Top Size of the Input Text.");

// "Hello" makes 10 bytes followed by 230 zeros. A text of 120 characters fills the area and leaves
// no zero to end it.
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
        // The chosen font lives in globals, so without this a test would start with the font left
        // by the one before.
        InitEmbedFontDefaults();
        const char stamp[] = "20261217090507";
        // Only the fourteen digits are copied, as characters and without the ending zero; the
        // editor's label shows them split into date and time.
        for (int i = 0; i < 14; ++i)
            image.gLastProgrammingTime[i] = static_cast<Byte>(stamp[i]);
    }
    // A responder may refer to locals of a finished test, so it is removed.
    void TearDown() override { setFontDialogResponder({}); }

    // The last callback takes the place of the dialog's modal run: it gets the finished editor,
    // lets drive work it, and hands back the result. Drive has to press OK, Cancel or close, since
    // that sets the result the menu handler acts on.
    void edit(const std::function<void(frmEmbed&)>& drive)
    {
        mnuEmbed_Click(image, [this] { ++closeCalls; }, [&](QDialog& d) {
            auto& editor = static_cast<frmEmbed&>(d);
            editor.show();
            drive(editor);
            return editor.result();
        });
    }

    // m_EmbeddedInfo as Write Embedded Info sends it: zeros up to 240 bytes.
    std::vector<Byte> sent() const
    {
        std::vector<Byte> bytes = image.m_EmbeddedInfo;
        // Checked before the resize, which would silently cut a longer vector to the right size.
        EXPECT_LE(bytes.size(), 240u);
        bytes.resize(240, 0);
        return bytes;
    }

    static void undo(QWidget* box) { QTest::keySequence(box, QKeySequence::Undo); }
    static void redo(QWidget* box) { QTest::keySequence(box, QKeySequence::Redo); }

    static void placeCaret(frmEmbed& e, int position)
    {
        // textCursor() returns a copy, so the moved cursor has to be set back into the box.
        QTextCursor c = e.rtxtbEmbed->textCursor();
        c.setPosition(position);
        e.rtxtbEmbed->setTextCursor(c);
    }
};

// The area as a radio holds it: text, then zeros up to 240 bytes.
std::vector<Byte> radioArea(std::u16string_view text)
{
    // The length comes from the view, so zeros inside the text survive: "Hi\0junk" passes on seven
    // units, not two.
    return radioArea(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

TEST_F(EmbeddedEditor, OkWithoutEditsLeavesTheBytesAsTheyWere)
{
    struct Case { const char* name; std::vector<Byte> before; QString shown; };
    // What is shown cannot be turned back into these bytes: a lone CR looks like an LF and a
    // no-break space like a plain one. OK without an edit must therefore keep the old bytes. In
    // the last case the fifth byte is half a unit; it is not shown, yet it stays.
    const Case cases[] = {
        {"after a reset", {}, ""},
        {"after a read", radioArea(u"Hello"sv), "Hello"},
        {"CR LF pairs", radioArea(u"ab\r\ncd"sv), "ab\ncd"},
        {"a lone line feed", radioArea(u"ab\ncd"sv), "ab\ncd"},
        {"a lone carriage return", radioArea(u"ab\rcd\r"sv), "ab\ncd\n"},
        {"a no-break space", radioArea(u"a\u00A0b"sv), "a b"},
        {"an unpaired surrogate", radioArea(u"a\xD800z"sv), QString::fromUtf16(u"a\xD800z")},
        {"what follows the first zero", radioArea(u"Hi\0junk"sv), "Hi"},
        {"a full area", embeddedInfoBytes(QString(120, QLatin1Char('z'))), QString(120, QLatin1Char('z'))},
        {"an odd last byte", {'a', 0, 'b', 0, 'c'}, "ab"},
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
        EXPECT_EQ(image.m_EmbeddedInfo, c.before);
    }
    // The close callback runs once for each opening.
    EXPECT_EQ(closeCalls, std::size(cases));
}

// The box holds a lone CR or LF as any line break, and nothing of what
// follows the first zero; typing changes only what it touches. What follows
// the zero is kept only while the text is as it was loaded.
TEST_F(EmbeddedEditor, EditsChangeOnlyWhatWasTyped)
{
    // The caret is a position in the box's text. In the second case 7 lies between "two" and the
    // lone CR, so Return puts a CR LF in front of that CR, which itself stays.
    struct Case { const char* name; std::u16string_view before; int caret; const char* typed; std::u16string_view after; };
    const Case cases[] = {
        {"added at the end", u"a\rb\u00A0c\n"sv, 6, "!", u"a\rb\u00A0c\n!"sv},
        {"a line break typed is CR LF", u"one\ntwo\rthree"sv, 7, "\r", u"one\ntwo\r\n\rthree"sv},
        {"a lone CR taken out", u"a\rb"sv, 2, "\b", u"ab"sv},
        {"typed and taken back", u"a\rb\nc"sv, 3, "XY\b\b", u"a\rb\nc"sv},
        {"an edit drops what follows the zero", u"abc\0def"sv, 3, "X", u"abcX"sv},
        {"typed and taken back keeps what follows the zero", u"Hi\0junk"sv, 2, "!\b", u"Hi\0junk"sv},
        {"an edit before the surrogate", u"a\xD800z"sv, 0, "<", u"<a\xD800z"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.m_EmbeddedInfo = radioArea(c.before);
        edit([&](frmEmbed& e) {
            placeCaret(e, c.caret);
            // In the typed strings "\r" acts as the Return key and "\b" as Backspace.
            QTest::keyClicks(e.rtxtbEmbed, QString::fromLatin1(c.typed));
            e.cmdOK->click();
        });
        EXPECT_EQ(sent(), radioArea(c.after));
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(EmbeddedEditor, ClearedBoxLeavesNoText)
{
    image.m_EmbeddedInfo = radioArea(u"abc\0def"sv);
    edit([&](frmEmbed& e) {
        QTest::keySequence(e.rtxtbEmbed, QKeySequence::SelectAll);
        QTest::keyClick(e.rtxtbEmbed, Qt::Key_Delete);
        e.cmdOK->click();
    });
    // Clearing leaves no bytes at all, not 240 zeros, and also drops the "def" behind the zero.
    // The report page then prints its notice for empty information.
    EXPECT_TRUE(image.m_EmbeddedInfo.empty());
    RecordingPageSink sink;
    PrintEmbeddedInfoPage(sink, image.m_EmbeddedInfo, FontSpec{"Times New Roman", 9, false, false}, 600);
    ASSERT_FALSE(sink.texts.empty());
    EXPECT_EQ(sink.texts.back().text, "No Embedded Information.");
}

// Undo and redo bring back characters with the code units they had; an undo
// back to the loaded text gives back the loaded bytes.
TEST_F(EmbeddedEditor, UndoAndRedoBringBackTheCodeUnits)
{
    // This makes 8 + 110 + 1 = 119 units, the most that is accepted without a warning. The loaded
    // lone CRs count as one unit each; counted as two they would push the text over the limit.
    const std::u16string full = u"AB\rCD\rEF" + std::u16string(110, u'x') + u"Z";
    const std::u16string nearlyFull = u"ab\r" + std::u16string(116, u'c');
    const std::u16string area(120, u'z');
    using Keys = std::function<void(QWidget*)>;
    auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        // The keys are copied into a vector because the array behind an initializer list is gone
        // by the time the returned function runs.
        return [list = std::vector(list)](QWidget* box) {
            for (auto [key, mods] : list)
                QTest::keyClick(box, key, mods);
        };
    };
    const auto none = Qt::NoModifier;
    const auto shift = Qt::ShiftModifier;
    struct Case { const char* name; std::u16string before; int caret; Keys keys; std::u16string after; int warnings; };
    const Case cases[] = {
        {"a lone CR deleted and undone", full, 0,
         [&](QWidget* b) {
             QTest::keyClick(b, Qt::Key_Home, Qt::ControlModifier);
             // From the start of the text, two steps right put the caret just before the first CR,
             // so Delete removes exactly that one.
             keys({{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Delete, none}})(b);
             undo(b);
         },
         full, 0},
        {"typed over a lone CR and undone", u"ar\rNb", 1,
         [&](QWidget* b) {
             // The three shifted steps select "r", the CR and "N". Typing over them must be a
             // single undo step, as one undo has to bring all three back.
             keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Q, shift}})(b);
             undo(b);
         },
         u"ar\rNb", 0},
        {"a lone LF deleted and undone", u"x\ny", 1, [&](QWidget* b) { keys({{Qt::Key_Delete, none}})(b); undo(b); },
         u"x\ny", 0},
        {"CR LF taken out and undone", u"a\r\nb", 2, [&](QWidget* b) { keys({{Qt::Key_Backspace, none}})(b); undo(b); },
         u"a\r\nb", 0},
        {"redone", u"p\rq\nr", 1, [&](QWidget* b) { keys({{Qt::Key_Delete, none}})(b); undo(b); redo(b); },
         u"pq\nr", 0},
        {"redone and undone", u"p\rq\nr", 3,
         [&](QWidget* b) {
             // Position 3 is just before the LF, so this case removes the LF, while the case above
             // it removes the CR.
             keys({{Qt::Key_Delete, none}})(b);
             undo(b);
             redo(b);
             undo(b);
         },
         u"p\rq\nr", 0},
        {"typed past the limit, then undone", nearlyFull, 119,
         [&](QWidget* b) {
             // Backspace goes from 119 units to 118, X back to 119, and Y would make 120, so it is
             // taken back with the one warning. The two undos then reverse X and Backspace; the
             // refused Y must not use up an undo step.
             keys({{Qt::Key_Backspace, none}, {Qt::Key_X, shift}, {Qt::Key_Y, shift}})(b);
             undo(b);
             undo(b);
         },
         nearlyFull, 1},
        {"a full area cut by typing, then undone", area, 50,
         [&](QWidget* b) {
             // The full area already warns once as the editor opens, so the typing and the undo
             // together may add only one more.
             keys({{Qt::Key_X, shift}})(b);
             undo(b);
         },
         area, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        image.m_EmbeddedInfo = radioArea(c.before);
        QString shown;
        QString undoneTo;
        edit([&](frmEmbed& e) {
            shown = e.rtxtbEmbed->toPlainText();
            placeCaret(e, c.caret);
            c.keys(e.rtxtbEmbed);
            undoneTo = e.rtxtbEmbed->toPlainText();
            e.cmdOK->click();
        });
        // Where the bytes return to the loaded ones, the box must look as it did on opening. The
        // case that ends with a redo is left out, as its text differs.
        if (c.before == c.after)
            EXPECT_EQ(undoneTo, shown);
        EXPECT_EQ(sent(), radioArea(c.after));
        EXPECT_EQ(messages.shown().size(), static_cast<std::size_t>(c.warnings));
    }
}

// Text from an input method goes the way typed text does.
TEST_F(EmbeddedEditor, InputMethodTextKeepsTheLineBreaksAndTheLimit)
{
    // The committed bytes are UTF-8 for one character, which adds one unit. After 119 units it
    // would be the 120th, so it is taken back with a warning.
    struct Case { std::u16string before; const char* committed; std::u16string after; int warnings; };
    const Case cases[] = {
        {u"a\rb", "\xC3\xB1", u"a\rb\u00F1", 0},
        {std::u16string(119, u'q'), "\xC3\xB1", std::u16string(119, u'q'), 1},
    };
    for (const Case& c : cases) {
        messages.clear();
        image.m_EmbeddedInfo = radioArea(c.before);
        edit([&](frmEmbed& e) {
            e.rtxtbEmbed->moveCursor(QTextCursor::End);
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(c.committed));
            // The event goes straight to the box and no key is pressed, so handling that relied on
            // key events alone would miss this text.
            QApplication::sendEvent(e.rtxtbEmbed, &commit);
            e.cmdOK->click();
        });
        EXPECT_EQ(sent(), radioArea(c.after));
        EXPECT_EQ(messages.shown().size(), static_cast<std::size_t>(c.warnings));
    }
}

TEST_F(EmbeddedEditor, CancelAndTheCloseButtonLeaveTheBytesAlone)
{
    const std::vector<Byte> before = radioArea("Keep me");
    for (bool closeButton : {false, true}) {
        image.m_EmbeddedInfo = before;
        edit([&](frmEmbed& e) {
            // The text is really changed first, so that there is something to throw away.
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
    // The caret returns to where it stood before the refused key, not to 51 or to the end.
    EXPECT_EQ(caret, 50);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kLimitMessage);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.shown()[0].title, "Vandrel");
    // 119 characters of two bytes each make 238.
    EXPECT_EQ(image.m_EmbeddedInfo.size(), 238u);
}

TEST_F(EmbeddedEditor, LimitCountsALineBreakAsTwoCharacters)
{
    // A typed break is stored as CR LF, so 118 + 2 reaches 120 and is refused, although the box
    // would show only 119 characters.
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
        // Inserted in one piece as a paste would be: 100 + 30 goes past the limit, and the whole
        // insertion is undone instead of being cut to what fits.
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
        // Counted before anything is typed or clicked, so the message can only come from loading
        // the text.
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
    // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12.
    for (const Case c : {Case{10.5, 10}, Case{11.5, 12}, Case{9, 9}}) {
        FontChoice preset;
        setFontDialogResponder([&](const FontChoice& p) -> std::optional<FontChoice> {
            preset = p;
            return FontChoice{"Liberation Serif", c.chosen, true, false};
        });
        // Copied before the editor opens, because the font button overwrites these globals. From
        // the second round on it holds the previous round's rounded choice, which the dialog must
        // be offered as its preset.
        const FontChoice before{gEmbedFontName, double(gEmbedFontSize), gEmbedFontBold, gEmbedFontItalic};
        QFont boxFont;
        edit([&](frmEmbed& e) {
            e.cmdFont->click();
            boxFont = e.rtxtbEmbed->font();
            // Cancel discards text only; the font picked before it stays in the globals.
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
    // This is the 9 from the last round above.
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
    // A requested family may not be installed, so the preset has to name one the system really
    // lists. Size and style must come through unchanged, and a family that is listed keeps its own
    // name.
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
