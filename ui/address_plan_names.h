/*
 * Holds the fixed objectName strings of the address plan window and of its tree, map, side panel,
 * toolbar, menus and actions. They are inline constexpr pointers, so each one has a single
 * definition in every file that includes it. The strings are all distinct. Every one except the
 * window's own begins with "plan", and the window's is "addressPlan". Changing a value here
 * changes it both for the widget that is given that name and for any lookup by it.
 */
#pragma once
// The address plan window's objectNames, shared by the window and its tests.

namespace pelmora::address_plan_names {

inline constexpr const char* window = "addressPlan";
inline constexpr const char* tree = "planTree";
inline constexpr const char* map = "planMap";
inline constexpr const char* nodePanel = "planNode";
inline constexpr const char* toolBar = "planToolBar";

// The side panel's fields.
namespace node {
// Values differ from the member names ("planNodePrefix" for prefix), so code must use the constant
// rather than rebuild the string.
inline constexpr const char* prefix = "planNodePrefix";
inline constexpr const char* figures = "planNodeFigures";
inline constexpr const char* name = "planNodeName";
inline constexpr const char* vlan = "planNodeVlan";
inline constexpr const char* colour = "planNodeColour";
inline constexpr const char* chooseColour = "planNodeChooseColour";
inline constexpr const char* note = "planNodeNote";
inline constexpr const char* apply = "planNodeApply";
} // namespace node

// The menus and their actions.
namespace menu {
inline constexpr const char* file = "planFileMenu";
inline constexpr const char* edit = "planEditMenu";
inline constexpr const char* view = "planViewMenu";
inline constexpr const char* recent = "planRecent";
// It is called exportMenu because export is a C++ keyword; its objectName is planExport.
inline constexpr const char* exportMenu = "planExport";
inline constexpr const char* exportCsv = "planExportCsv";
inline constexpr const char* exportMarkdown = "planExportMarkdown";
inline constexpr const char* exportPng = "planExportPng";
inline constexpr const char* exportSvg = "planExportSvg";
inline constexpr const char* newPlan = "planNew";
inline constexpr const char* open = "planOpen";
inline constexpr const char* save = "planSave";
inline constexpr const char* saveAs = "planSaveAs";
inline constexpr const char* close = "planClose";
inline constexpr const char* undo = "planUndo";
inline constexpr const char* redo = "planRedo";
inline constexpr const char* split = "planSplit";
inline constexpr const char* join = "planJoin";
inline constexpr const char* next = "planNext";
inline constexpr const char* vlsm = "planVlsm";
inline constexpr const char* import = "planImport";
inline constexpr const char* removeNetwork = "planRemoveNetwork";
inline constexpr const char* addNetwork = "planAddNetwork";
inline constexpr const char* zoomIn = "planZoomIn";
inline constexpr const char* zoomOut = "planZoomOut";
inline constexpr const char* zoomReset = "planZoomReset";
} // namespace menu

} // namespace pelmora::address_plan_names
