// Renders the documentation's pictures offscreen with the program's real windows:
//   screenshots [--dark] OUTPUT_DIR
// --dark renders every window on a dark desktop palette, as NAME-dark.png.
#include "core/plan_edits.h"
#include "core/prefix_split.h"
#include "core/vlsm.h"
#include "tests/support/dark_palette.h"
#include "tests/support/test_doubles.h"
#include "ui/about_box_names.h"
#include "ui/address_plan_window.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/mask_converter_names.h"
#include "ui/network_planner.h"
#include "ui/network_planner_names.h"
#include "ui/new_version_prompt.h"
#include "ui/plan_document.h"
#include "ui/plan_edit_text.h"
#include "ui/planner.h"
#include "ui/vlsm_tab.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdio>

namespace mc = pelmora::mask_converter_names;
namespace mw = pelmora::main_window_names;
namespace np = pelmora::network_planner_names;

using namespace pelmora;

namespace {

// processEvents runs first so that layout and repaints queued by the preceding setText or click
// reach the widget before grab(). The name becomes NAME.png, or NAME-dark.png when dark is set.
// The result is printed and also returned, so callers can combine several results.
bool save(QWidget* window, const QDir& dir, const char* name, bool dark) {
    QApplication::processEvents();
    const QString path =
        dir.filePath(QLatin1String(name) + QLatin1String(dark ? "-dark.png" : ".png"));
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

bool saveAddressPlan(MainWindow& window, const QDir& dir, bool dark) {
    AddressPlanWindow* plan = window.showAddressPlan();
    plan->resize(1000, 680);
    plan->takeSplit(PrefixSplit(std::get<IpPrefix>(parseIpPrefix("10.20.0.0/16")), 18));
    const auto needs =
        allocateVlsm(std::get<IpPrefix>(parseIpPrefix("10.20.64.0/18")),
                     {{"销售", 4000}, {"研发", 2000}, {"办公室", 500}, {"访客", 250}});
    plan->takeVlsm(std::get<VlsmPlan>(needs));
    FieldsUpdate datacentre;
    datacentre.name = "数据中心";
    datacentre.colour = std::optional<std::uint32_t>(0xe8a33d);
    datacentre.vlan = std::optional<int>(100);
    PlanDocument& document = plan->document();
    // The changed plan and its describing text are recorded together as one edit on the document.
    document.record(
        setFields(document.planForEdit(), std::get<IpPrefix>(parseIpPrefix("10.20.128.0/18")),
                  datacentre),
        editText(EditKind::Fields, std::get<IpPrefix>(parseIpPrefix("10.20.128.0/18"))));
    plan->select(std::get<IpPrefix>(parseIpPrefix("10.20.64.0/20")));
    const bool saved = save(plan, dir, "address-plan", dark);
    // The document is emptied after the picture is taken and before the window closes.
    document.replace({}, {}, true);
    plan->close();
    return saved;
}

} // namespace

// The application font and, with --dark, the palette are set before any window is made, so every
// window takes them.
int main(int argc, char** argv) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    QApplication::setFont(songFont());
    QStringList arguments = QApplication::arguments().mid(1);
    // --dark is removed from the list so that the first remaining argument is the folder. Without
    // a folder, the output goes to "docs".
    const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
    if (dark) QApplication::setPalette(darkDesktopPalette());
    const QDir dir(arguments.value(0, QStringLiteral("docs")));
    QDir().mkpath(dir.path());

    doubles::QuietServices quiet;
    MainWindow window(quiet.services());
    window.show();
    // The planner is filled for a class C network, 192.168.1, with a count of 6, and calculated
    // before the first grab.
    const auto& c = window.plannerControls();
    c.firstOctet->setText(QStringLiteral("192"));
    c.secondOctet->setText(QStringLiteral("168"));
    c.thirdOctet->setText(QStringLiteral("1"));
    c.count->setText(QStringLiteral("6"));
    window.planner().calculate();
    // Every later step writes save(...) && saved, with save first. Because && short-circuits, this
    // order ensures each picture is still taken after an earlier one has failed.
    bool saved = save(&window, dir, "main-window", dark);

    // The mask converter after converting 255.255.255.224.
    window.findChild<QRadioButton*>(QLatin1String(mw::maskConverter))->click();
    auto* converter = window.findChild<QWidget*>(QLatin1String(mc::window));
    const char* const octets[][2] = {
        {mc::input[0], "255"}, {mc::input[1], "255"}, {mc::input[2], "255"}, {mc::input[3], "224"}};
    for (const auto& [name, value] : octets)
        converter->findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(value));
    converter->findChild<QPushButton*>(QLatin1String(mc::convert))->click();
    // Focus is moved to the first input so the grab shows that field focused rather than the
    // button just clicked.
    converter->findChild<QLineEdit*>(QLatin1String(mc::input[0]))->setFocus();
    saved = save(converter, dir, "mask-converter", dark) && saved;
    // The About box and the new-version prompt are captured only in dark mode.
    if (dark) {
        // The other two windows, for their coloured texts.
        window.findChild<QAction*>(QLatin1String(mw::menu::aboutBox))->trigger();
        saved = save(window.findChild<QWidget*>(QLatin1String(pelmora::about_box_names::window)),
                     dir, "about-box", dark) &&
                saved;
        saved = save(showNewVersionPrompt(&window, quiet.services()), dir, "new-version-prompt",
                     dark) &&
                saved;
    }
    converter->close();

    // The network planner: a split by count, then a small office's needs.
    window.findChild<QAction*>(QLatin1String(mw::menu::networkPlanner))->trigger();
    auto* planner = window.findChild<NetworkPlanner*>(QLatin1String(np::window));
    // The text is read as UTF-8, so literals with non-ASCII characters reach the field intact.
    const auto setText = [planner](const char* name, const char* text) {
        planner->findChild<QLineEdit*>(QLatin1String(name))->setText(QString::fromUtf8(text));
    };
    setText(np::split::network, "10.20.0.0/16");
    setText(np::split::count, "300");
    planner->findChild<QPushButton*>(QLatin1String(np::split::run))->click();
    saved = save(planner, dir, "planner-split", dark) && saved;

    // The tab widget is switched to index 1 before its network field is filled and needs are
    // pasted into vlsmTab().
    planner->findChild<QTabWidget*>(QLatin1String(np::tabs))->setCurrentIndex(1);
    setText(np::vlsm::network, "192.168.8.0/22");
    // Each clipboard line holds a name, a tab and a count. The last five lines have an empty name
    // and a count of 2.
    QApplication::clipboard()->setText(
        QStringLiteral("销售\t120\n研发\t60\n办公室\t25\n\t2\n\t2\n\t2\n\t2\n\t2\n"));
    planner->vlsmTab().pasteNeeds();
    planner->findChild<QPushButton*>(QLatin1String(np::vlsm::run))->click();
    saved = save(planner, dir, "planner-vlsm", dark) && saved;
    planner->close();

    // The address plan: a campus network split in four, one quarter sized by its needs, one
    // named and coloured, the first needs' block selected on the tree and the map.
    saved = saveAddressPlan(window, dir, dark) && saved;
    // The exit status is 1 if any picture could not be written.
    return saved ? 0 : 1;
}
