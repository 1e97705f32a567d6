/*
 * Builds the small window, fake host and ChannelEditor that the channel tests work on, and takes
 * them down again. The constructor sets the globals and the image before it creates the editor,
 * then fills the grid and clears the modified count. The destructor puts the decimal separator
 * back for the next test.
 */
#include "channel_test_support.h"

#include "platform/globals.h"

#include <QApplication>
#include <QTableWidget>

#include <algorithm>

namespace vandrel::test {

void ensureChannelTestApp()
{
    if (!QApplication::instance()) {
        // QApplication keeps references to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "editors_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

void putFactoryChannels(CodeplanImage& image)
{
    const Byte record[16] = {0x01, 0x00, 0x13, 0x01, 0, 0, 0x81, 0x00, 0x13, 0x01, 0, 0, 0xA8, 0, 0, 0};
    for (std::size_t c = 0; c < 16; ++c)
        for (std::size_t b = 0; b < 16; ++b)
            image.m_ChannelTable(c, b) = record[b];
    // The top bit of byte 0 marks a channel in use: 0x01 becomes 0x81.
    image.m_ChannelTable(0, 0) = 0x81;
}

bool inkOf(QRgb pixel, const QColor& colour)
{
    const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int wanted[3] = {colour.red(), colour.green(), colour.blue()};
    // high and highest are the weakest and strongest of the wanted channels, low the strongest of
    // the others. Pixel (90, 170, 90) is green ink, as 170 - 90 = 80; a teal pixel is not, as its
    // blue raises low.
    int high = 255, highest = 0, low = 0;
    for (int i = 0; i < 3; ++i) {
        if (wanted[i] > 0) {
            high = std::min(high, channels[i]);
            highest = std::max(highest, channels[i]);
        } else {
            low = std::max(low, channels[i]);
        }
    }
    return high - low > 40 && highest - high < 40;
}

ChannelView::ChannelView(char16_t separator)
{
    ensureChannelTestApp();
    oldSeparator = gDecimalSeparator;
    gDecimalSeparator = separator;
    gNumPadDecimal = 0;
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    // The main window's canvas font.
    QFont controls(QStringLiteral("Arial"));
    controls.setPointSizeF(8.25);
    window->setFont(controls);
    fraModel = new QGroupBox(QStringLiteral("Frequency Band"), window.get());
    fraModel->setGeometry(5, 13, 369, 71);
    fraChannel = new QGroupBox(QStringLiteral("Channel Settings"), window.get());
    fraChannel->setGeometry(5, 96, 777, 417);
    host.m_image.m_GlobalSettings[2] = 0x80;
    putFactoryChannels(host.m_image);
    editor = std::make_unique<ChannelEditor>(host, fraModel, fraChannel);
    host.editor = editor.get();
    window->show();
    editor->FillChannelGrid();
    host.modified = 0;
}

ChannelView::~ChannelView()
{
    // The host must not reach the editor while it is destroyed, and the editor goes before the
    // window that owns its frames.
    host.editor = nullptr;
    editor.reset();
    window.reset();
    gDecimalSeparator = oldSeparator;
    gNumPadDecimal = 0;
}

QColor ChannelView::colour(int r, int c) const
{
    return editor->cell(r, c)->foreground().color();
}

void ChannelView::click(int r, int c)
{
    editor->gridChannel->setCurrentCell(r, c);
    // The point only has to lie outside the header row and label column; the cell acted on is the
    // current one.
    editor->gridChannel_MouseUp(1, 0, 5000, 5000);
}

} // namespace vandrel::test
