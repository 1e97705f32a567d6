/*
 * Builds a complete ReportSource by value, so a test can change a few fields of its own copy
 * before printing it. The channel grid and the tone table are filled by loops through the index
 * helpers, which keep the cell layout out of this code; the other fields are set directly.
 */
#pragma once
// What the controls show after a factory reset, as the reports read it.

#include "reports/report_source.h"

namespace vandrel::test {

inline ReportSource factoryReportSource()
{
    ReportSource s;
    const char* channelRow[] = {"440.00000", "6.25", "OFF", "OFF", "OR", "OFF", "440.00000",
                                "6.25", "OFF", "OFF", "Permit", "OFF", "25", "OFF"};
    for (int row = 1; row <= 16; ++row) {
        s.channelCells[channelCellIndex(row, 0)] = QStringLiteral(" CH%1").arg(row);
        // Column 0 already holds the channel name, so column c takes entry c - 1. The 14 entries
        // serve columns 1 to 14, and kChannelGridCols must not exceed 15.
        for (int col = 1; col < kChannelGridCols; ++col)
            s.channelCells[channelCellIndex(row, col)] = QString::fromUtf8(channelRow[col - 1]);
        // noChannel counts from 0 while rows count from 1: row 1 clears entry 0, and rows 2 to 16
        // set entries 1 to 15.
        s.noChannel[row - 1] = row != 1;
    }
    s.bandLower = QStringLiteral("440");
    s.bandUpper = QStringLiteral("470");
    s.radioId = QStringLiteral("----------------");
    s.firmwareVersion = QStringLiteral("----------------");
    s.radio = {QStringLiteral("TTS"), QStringLiteral("ON"), QStringLiteral("OFF"), QStringLiteral("OFF"),
               QStringLiteral("60s"), QStringLiteral("2"), QStringLiteral("ON"), QStringLiteral("50ms"),
               QStringLiteral("50ms"), QStringLiteral("OFF"), QStringLiteral("OFF"), QStringLiteral("OFF")};
    s.selCallPosition = 0;
    s.fiveToneStandard = QStringLiteral("ZVEI1");
    s.tuneSwitch = QStringLiteral("Disable");
    s.connectId = s.disconnectId = s.emergencyAni = QStringLiteral("----------------");
    s.scan = {QStringLiteral("CO"), QStringLiteral("0.5"), QString(), QStringLiteral("OFF"),
              QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("Current CH")};
    s.scanWithSignal = false;
    for (int k = 0; k < 6; ++k)
        s.keys[k] = QStringLiteral("Unassigned");
    s.keys[10] = QStringLiteral("Emergency Alert");
    s.keys[11] = QStringLiteral("Cancel Emergency Alert");
    s.shortAListVisible = s.longAListVisible = true;

    const int toneA[] = {400, 456, 520, 593, 675, 770, 878, 1001};
    const int toneB[] = {1141, 1301, 1483, 1690, 1927, 2197, 2504, 2855};
    for (int r = 1; r <= 8; ++r) {
        s.ttsCells[ttsCellIndex(r, 0)] = QString::number(r);
        s.ttsCells[ttsCellIndex(r, 1)] = QString::number(toneA[r - 1]);
        s.ttsCells[ttsCellIndex(r, 3)] = QString::number(toneB[r - 1]);
        for (int c : {2, 4, 5, 6})
            s.ttsCells[ttsCellIndex(r, c)] = QStringLiteral("0.5");
    }
    s.resetTimeOff = true;
    // While resetTimeOff is set the TTS page prints OFF; this text shows once a test clears the
    // flag.
    s.resetTimeText = QStringLiteral("50");
    return s;
}

} // namespace vandrel::test
