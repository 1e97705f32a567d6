/*
 * Draws the frame that surrounds a report page into a recording sink, then compares the recorded
 * texts, lines and measuring fonts with fixed positions on an A4 page of 11906 by 16838 twips. A
 * failing sink shows the other path, where the error text becomes a message and the result is
 * zero. The date text is also checked on its own.
 */
#include "reports/page_frame.h"

#include "support/qt/recording_page_sink.h"
#include "support/qt/scripted_messages.h"

#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

// A fixed time keeps the expected text repeatable; its single digits show whether minutes and
// seconds are padded.
const QDateTime kWhen(QDate(2026, 12, 17), QTime(9, 5, 7));

TEST(PageFrame, PlacesTitleRulesAndDate)
{
    RecordingPageSink sink;
    sink.wideChars = QStringLiteral("V");
    const FontSpec mainFont{"Times New Roman", 9, false, false};
    int ok = 0;
    PrintPageFrame(sink, mainFont, kWhen, ok);
    EXPECT_EQ(ok, 1);

    ASSERT_EQ(sink.texts.size(), 3u);
    EXPECT_EQ(sink.texts[0].text, "VEK");
    EXPECT_EQ(sink.texts[0].x, 400);
    EXPECT_EQ(sink.texts[0].y, 200);
    // The title's width is taken in the main window's font: 28 characters, one "V".
    EXPECT_EQ(sink.texts[1].text, "Vandrel Programming Software");
    // 27 plain characters of 100 and one wide one of 300 make 3000, so the title starts at 11906 -
    // 3000 - 1300 = 7606.
    EXPECT_EQ(sink.texts[1].x, 11906 - (27 * 100 + 300) - 1300);
    EXPECT_EQ(sink.texts[1].y, 200);
    EXPECT_EQ(sink.measuredIn.front(), mainFont);
    EXPECT_EQ(sink.texts[2].text, generalDateText(kWhen));
    EXPECT_EQ(sink.texts[2].x, 11906 - 2800);
    // This is 15778, 40 twips below the bottom rule at 15738.
    EXPECT_EQ(sink.texts[2].y, 16838 - 1060);
    for (const auto& t : sink.texts)
        EXPECT_EQ(t.font, (FontSpec{"Arial", 9, false, true}));

    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0].x1, 400);
    EXPECT_EQ(sink.lines[0].y1, 440);
    EXPECT_EQ(sink.lines[0].x2, 11906 - 1000);
    EXPECT_EQ(sink.lines[0].y2, 440);
    EXPECT_EQ(sink.lines[1].y1, 16838 - 1100);
    EXPECT_EQ(sink.lines[1].y2, 16838 - 1100);
    EXPECT_EQ(sink.lines[1].thickness, 6);
}

TEST(PageFrame, GeneralDateShowsDateAndTimeWithoutZone)
{
    const QString text = generalDateText(kWhen);
    // Matches the tail of 9:05:07, so the hour may be written with or without a leading zero.
    EXPECT_TRUE(text.contains(QStringLiteral("5:07"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("UTC"))) << text.toStdString();
}

TEST(PageFrame, FailureIsReportedAndReturnsZero)
{
    ScriptedMessages messages;
    RecordingPageSink sink;
    // Pages count from zero, so the very first one fails. The result starts at 1 below to prove
    // that the failure overwrites it.
    sink.failOnPage = 0;
    sink.failText = QStringLiteral("No printer is installed.");
    int ok = 1;
    PrintPageFrame(sink, FontSpec{"Times New Roman", 9, false, false}, kWhen, ok);
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "No printer is installed.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown()[0].title, "Vandrel");
}

} // namespace
} // namespace vandrel::test
