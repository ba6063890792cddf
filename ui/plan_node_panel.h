#pragma once
// The side panel (planNode): the selected node's prefix and figures, and its name, VLAN,
// colour and note to edit. 应用 makes one undo step of all four.

// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/ip_prefix.h"
#endif

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelmora {

class PlanDocument;
class PlanDialogs;

class PlanNodePanel final : public QWidget {
    Q_OBJECT
public:
    PlanNodePanel(PlanDocument& document, PlanDialogs& dialogs, QWidget* parent = nullptr);

    void showNode(const std::optional<IpPrefix>& node); // none: nothing selected
    void refresh();                                     // the plan changed under it
    QPushButton* applyButton() const { return apply_; }

signals:
    void refused(const QString& message);

private:
    void applyFields();
    void chooseColour();

    PlanDocument& document_;
    PlanDialogs& dialogs_;
    std::optional<IpPrefix> node_;
    QLabel* prefix_ = nullptr;
    QLabel* figures_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* vlan_ = nullptr;
    QLineEdit* colour_ = nullptr;
    QPushButton* chooseColour_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace pelmora
