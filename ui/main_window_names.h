#pragma once
// The main window's objectNames, by what each control holds. The window names its controls
// from this table and the tests find them by it; screen readers and other tools see these
// names, which keep the historical form (Text1, Command1...) that scripts rely on.

namespace pelmora::main_window_names {

inline constexpr const char* window = "Form1";
inline constexpr const char* expand = "Command10";
inline constexpr const char* collapse = "Command9";
inline constexpr const char* maskConverter = "Option3";     // opens the mask converter window
inline constexpr const char* divider = "Line1";             // between the panes
inline constexpr const char* client = "client";             // both panes, inside the scroll area
inline constexpr const char* clientScroll = "clientScroll"; // scrolls only on a small screen

// The planner on the left: input, the mask it gives, and the list of subnets.
namespace planner {
inline constexpr const char* inputFrame = "Frame1";
inline constexpr const char* firstOctet = "Text1";
inline constexpr const char* secondOctet = "Text2";
inline constexpr const char* thirdOctet = "Text3";
inline constexpr const char* fourthOctet = "Text4";
inline constexpr const char* octets[] = {firstOctet, secondOctet, thirdOctet, fourthOctet};
inline constexpr const char* count = "Text5";
inline constexpr const char* countCaption = "Label9";
inline constexpr const char* countHint = "Label10";
inline constexpr const char* calculate = "Command1";
inline constexpr const char* clear = "Command2";
inline constexpr const char* maskFrame = "Frame2";
inline constexpr const char* address = "Label2";
inline constexpr const char* addressIs = "Label3";
inline constexpr const char* classLetter = "Label7";
inline constexpr const char* classSuffix = "Label5";
inline constexpr const char* maskCaption = "Label6";
inline constexpr const char* mask = "Text6";
inline constexpr const char* maskHostsCaption = "Label4";
inline constexpr const char* maskHosts = "Text7";
inline constexpr const char* listFrame = "Frame4";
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
} // namespace planner

// The analysis of a subnetted address, top right.
namespace analysis {
inline constexpr const char* frame = "Frame8";
inline constexpr const char* hintCaption = "Label20";
inline constexpr const char* hint = "Label19";
inline constexpr const char* hintResult = "Label21";
inline constexpr const char* entryFrame = "Frame5";
inline constexpr const char* addressFrame = "Frame6";
inline constexpr const char* maskFrame = "Frame7";
inline constexpr const char* address[] = {"Text13", "Text14", "Text15", "Text16"};
inline constexpr const char* mask[] = {"Text17", "Text18", "Text19", "Text20"};
inline constexpr const char* clear = "Command7";
inline constexpr const char* analyse = "Command8";
} // namespace analysis

// The binary and decimal number converter.
namespace converter {
inline constexpr const char* frame = "Frame9";
inline constexpr const char* caption = "Label16";
inline constexpr const char* decimalMode = "Option1";
inline constexpr const char* binaryMode = "Option2";
inline constexpr const char* decimalResult = "Text21";
inline constexpr const char* binaryResult = "Text22";
inline constexpr const char* decimalInput = "Text23";
inline constexpr const char* binaryInput = "Text24";
inline constexpr const char* clear = "Command11";
inline constexpr const char* convert = "Command12";
} // namespace converter

// The program's name, version and the maker's addresses, bottom right.
namespace info {
inline constexpr const char* frame = "Frame3";
inline constexpr const char* version = "Label8";
inline constexpr const char* email = "Label15";
inline constexpr const char* web = "Label17";
} // namespace info

// The menus and their actions.
namespace menu {
inline constexpr const char* file = "file";
inline constexpr const char* save = "save";
inline constexpr const char* saveAs = "saveas"; // asks where
inline constexpr const char* copy = "copy";
inline constexpr const char* exit = "exit";
inline constexpr const char* view = "view";
inline constexpr const char* expand = "open";
inline constexpr const char* collapse = "close";
inline constexpr const char* networkPlanner = "netplan";
inline constexpr const char* addressPlan = "addressPlanAction";
inline constexpr const char* about = "about";
inline constexpr const char* aboutBox = "aboutt";
inline constexpr const char* checkForUpdate = "update";
} // namespace menu

} // namespace pelmora::main_window_names
