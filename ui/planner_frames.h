#pragma once
// The planner's three frames of the main window: the input (Frame1), the mask (Frame2) and
// the list with its figures (Frame4).

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pelmora {

class SubnetListView;

struct PlannerControls {
    // Frame1: the octets, the fixed fourth octet, the wanted count.
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;
    QLabel *Label9, *Label10;
    QPushButton *Command1, *Command2;
    // Frame2: address, class, mask and hosts.
    QLabel *Label2, *Label3, *Label7, *Label5, *Label6, *Label4;
    QLineEdit *Text6, *Text7;
    // Frame4: the list and the figures.
    SubnetListView* Text12;
    QLabel *Label22, *Label23, *Label24, *Label11, *Label12, *Label13, *Label14;
    QLineEdit *Text8, *Text9, *Text10, *Text11;
    QPushButton *Command3, *Command4, *Command5;
};

PlannerControls buildPlannerFrames(QWidget* client);

} // namespace pelmora
