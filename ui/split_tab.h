#pragma once
// The planner's first tab, 按子网数: a prefix split into at least a wanted number of equal
// subnets, its figures and the list of every subnet.

#include "platform/services.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora {

class LineListView;
class PrefixSplit;

class SplitTab : public QWidget {
    Q_OBJECT
public:
    SplitTab(const Services& services, QWidget* parent = nullptr);

    void calculate(); // splitRun, Enter in either box

private:
    void showSplit(const PrefixSplit& split);
    void refuse(const std::string& message, QLineEdit* atFault);

    Services services_;
    QLineEdit* network_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* mask_ = nullptr;
    QLineEdit* addresses_ = nullptr;
    QLineEdit* hosts_ = nullptr;
    QLineEdit* made_ = nullptr;
    QLabel* listCaption_ = nullptr;
    LineListView* list_ = nullptr;
};

} // namespace pelmora
