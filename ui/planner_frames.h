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
    QLineEdit *firstOctet, *secondOctet, *thirdOctet, *fourthOctet, *count;
    QLabel *countCaption, *countHint;
    QPushButton *calculate, *clear;
    // Frame2: "192.168.1.0" "是" "C" "类IP地址", the mask and the hosts beside it.
    QLabel *address, *addressIs, *classLetter, *classSuffix, *maskCaption, *maskHostsCaption;
    QLineEdit *mask, *maskHosts;
    // Frame4: the list and the figures.
    SubnetListView* list;
    QLabel *wantedCaption, *wanted, *wantedUnit, *subnetBitsCaption, *subnetCountCaption,
        *hostBitsCaption, *hostsPerSubnetCaption;
    QLineEdit *subnetBits, *subnetCount, *hostBits, *hostsPerSubnet;
    QPushButton *note, *copy, *save;
};

PlannerControls buildPlannerFrames(QWidget* client);

} // namespace pelmora
