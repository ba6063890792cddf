#pragma once
// The drivers' largest classful work: 10.0.0.0 split into 4,194,304 subnets in the main
// window, as a user types and runs it.

#include "ui/main_window.h"
#include "ui/main_window_names.h"

#include <QLineEdit>
#include <QPushButton>

inline constexpr int kClassASubnets = 4194304;

inline void splitClassA(pelmora::MainWindow& window) {
    namespace mw = pelmora::main_window_names;
    const char* boxes[] = {mw::planner::firstOctet, mw::planner::secondOctet,
                           mw::planner::thirdOctet, mw::planner::count};
    const char* values[] = {"10", "0", "0", "4194304"};
    for (int i = 0; i < 4; ++i)
        window.findChild<QLineEdit*>(QLatin1String(boxes[i]))->setText(QLatin1String(values[i]));
    window.findChild<QPushButton*>(QLatin1String(mw::planner::calculate))->click();
}
