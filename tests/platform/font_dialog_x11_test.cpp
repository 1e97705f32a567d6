// The real font dialog, driven as a user does: click into Size, type, OK.
#include "platform/font_dialog.h"

#include "support/qt/font_dialog_driver.h"
#include "support/qt/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace vandrel::test {
namespace {

// Shows the real dialog on preset and lets drive work it while it is open.
std::optional<FontChoice> runRealDialog(const FontChoice& preset, std::function<void(QWidget*)> drive)
{
    // The callback is registered first because showFontDialog returns only the finished choice, so
    // anything that works the open dialog must already be waiting. A drive therefore has to end in
    // OK or Cancel.
    whenFontDialogOpens(std::move(drive));
    return showFontDialog(preset);
}

// No typed size in these tests is 8, so a lost entry cannot pass for the expected result.
const FontChoice kPreset{QStringLiteral("Liberation Serif"), 8, true, false};

TEST(RealFontDialog, SizeTakesAFraction)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    struct Case { const char* typed; double size; };
    // A decimal comma counts like a point: "12,25" gives 12.25. 512.4 is accepted here while 512.6
    // is refused further down, so the upper limit lies between them.
    for (const Case c : {Case{"10.5", 10.5}, Case{"11.5", 11.5}, Case{"9", 9}, Case{"12,25", 12.25}, Case{"512.4", 512.4}}) {
        SCOPED_TRACE(c.typed);
        const std::optional<FontChoice> chosen =
            runRealDialog(kPreset, [&](QWidget* d) { typeFontSizeAndOk(d, QString::fromLatin1(c.typed)); });
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->size, c.size);
        EXPECT_EQ(chosen->name, kPreset.name);
        EXPECT_TRUE(chosen->bold);
        EXPECT_FALSE(chosen->italic);
    }
}

// The size box keeps what was typed whatever is chosen after it.
TEST(RealFontDialog, SizeTypedWithAFractionOutlastsLaterChoices)
{
    // A null family or style means that list is not clicked, and the preset's value must survive:
    // with "DejaVu Sans" and no style the result stays bold.
    struct Case { const char* typed; const char* family; const char* style; FontChoice chosen; };
    const Case cases[] = {
        {"10.5", "DejaVu Sans", nullptr, {"DejaVu Sans", 10.5, true, false}},
        {"10.5", nullptr, "Bold Italic", {kPreset.name, 10.5, true, true}},
        {"12,25", "Liberation Mono", "Regular", {"Liberation Mono", 12.25, false, false}},
        {"7.75", nullptr, "Italic", {kPreset.name, 7.75, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<FontChoice> chosen = runRealDialog(kPreset, [&](QWidget* d) {
            typeFontSize(d, QString::fromLatin1(c.typed));
            if (c.family)
                clickFontListItem(d, QStringLiteral("&Font"), QString::fromLatin1(c.family));
            if (c.style)
                clickFontListItem(d, QStringLiteral("Font st&yle"), QString::fromLatin1(c.style));
            // Compared as text, so "12,25" must still show its comma and not a reformatted 12.25.
            EXPECT_EQ(fontSizeBox(d)->text(), QString::fromLatin1(c.typed));
            clickFontDialogOk(d);
        });
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST(RealFontDialog, SizeThatIsNoFontSizeIsRefusedWithAMessage)
{
    ScriptedMessages messages;
    bool stayedOpen = false;
    // All refused entries go through one open dialog. The final 14 is what closes it, and it also
    // shows that earlier refusals do not block a good size.
    const std::optional<FontChoice> chosen = runRealDialog(kPreset, [&](QWidget* d) {
        for (const char* typed : {"abc", "0", "1000", "", "1e1", "-5", "512.6", "1.2.3", "0x10"}) {
            SCOPED_TRACE(typed);
            messages.clear();
            typeFontSizeAndOk(d, QString::fromLatin1(typed));
            // The list was cleared just before typing, so this demands exactly one message for
            // each refused entry.
            EXPECT_EQ(messages.shown().size(), 1u);
            EXPECT_TRUE(d->isVisible());
        }
        stayedOpen = d->isVisible();
        messages.clear();
        typeFontSizeAndOk(d, QStringLiteral("14"));
        EXPECT_TRUE(messages.shown().empty());
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->size, 14);
}

TEST(RealFontDialog, CancelChoosesNothing)
{
    const auto chosen = runRealDialog(kPreset, cancelFontDialog);
    EXPECT_FALSE(chosen.has_value());
}

} // namespace
} // namespace vandrel::test
