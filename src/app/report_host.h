#pragma once
// What the reports print, taken from the main window's controls.

#include "reports/print_command.h"

namespace vandrel {

class MainWindow;

class MainReportHost final : public ReportHost {
public:
    explicit MainReportHost(MainWindow& window) : m_window(window) {}
    void closeCellEditors() override;
    ReportSource reportSource() const override;

private:
    MainWindow& m_window;
};

} // namespace vandrel
