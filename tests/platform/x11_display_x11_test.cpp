// The X11 tests rely on running on a real X server of their own, where
// nobody owns the clipboard or the selection at start.
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(X11Display, EachTestStartsOnAFreshXServerWithAnUnownedClipboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QClipboard* clip = QGuiApplication::clipboard();
    EXPECT_FALSE(clip->ownsClipboard());
    EXPECT_TRUE(clip->text(QClipboard::Clipboard).isEmpty());
    EXPECT_TRUE(clip->text(QClipboard::Selection).isEmpty());
}
