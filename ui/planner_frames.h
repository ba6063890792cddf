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

// Each control's objectName, by the member that holds it: tests and screen readers find the
// controls by these names.
namespace planner_names {
inline constexpr const char* firstOctet = "Text1";
inline constexpr const char* secondOctet = "Text2";
inline constexpr const char* thirdOctet = "Text3";
inline constexpr const char* fourthOctet = "Text4";
inline constexpr const char* count = "Text5";
inline constexpr const char* countCaption = "Label9";
inline constexpr const char* countHint = "Label10";
inline constexpr const char* calculate = "Command1";
inline constexpr const char* clear = "Command2";
inline constexpr const char* address = "Label2";
inline constexpr const char* addressIs = "Label3";
inline constexpr const char* classLetter = "Label7";
inline constexpr const char* classSuffix = "Label5";
inline constexpr const char* maskCaption = "Label6";
inline constexpr const char* mask = "Text6";
inline constexpr const char* maskHostsCaption = "Label4";
inline constexpr const char* maskHosts = "Text7";
inline constexpr const char* list = "Text12";
inline constexpr const char* wantedCaption = "Label22";
inline constexpr const char* wanted = "Label23";
inline constexpr const char* wantedUnit = "Label24";
inline constexpr const char* subnetBitsCaption = "Label11";
inline constexpr const char* subnetBits = "Text8";
inline constexpr const char* hostBitsCaption = "Label13";
inline constexpr const char* hostBits = "Text10";
inline constexpr const char* hostsPerSubnetCaption = "Label14";
inline constexpr const char* hostsPerSubnet = "Text11";
inline constexpr const char* subnetCountCaption = "Label12";
inline constexpr const char* subnetCount = "Text9";
inline constexpr const char* note = "Command3";
inline constexpr const char* copy = "Command4";
inline constexpr const char* save = "Command5";
} // namespace planner_names

PlannerControls buildPlannerFrames(QWidget* client);

} // namespace pelmora
