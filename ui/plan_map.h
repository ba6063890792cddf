#pragma once
// The map of the address space (planMap): the selected root, or the block zoomed to, as rows
// of blocks proportional to their size (see core/plan_map_layout.h). A click selects a block,
// hovering tells its figures, Ctrl+wheel and Ctrl+= / Ctrl+- zoom, a double-click zooms to a
// block. Screen readers see its blocks as the items of a list.

// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/plan_map_layout.h"
#endif

#include <QWidget>

#include <optional>
#include <vector>

namespace pelmora {

class PlanDocument;

class PlanMap final : public QWidget {
    Q_OBJECT
public:
    explicit PlanMap(PlanDocument& document, QWidget* parent = nullptr);

    void showNode(const std::optional<IpPrefix>& node); // the selection, none for nothing
    // Shown in place of the blocks while set: a plan being opened.
    void setNotice(const QString& notice);
    QString notice() const { return notice_; }
    void zoomIn();
    void zoomOut();
    void zoomReset();
    void zoomTo(const IpPrefix& block); // the block fills the map, its children below it

    MapView view() const;
    // The blocks painted last, in the order they were laid out.
    const std::vector<MapBlock>& blocks() const;
    QRect blockRect(const MapBlock& block) const;
    QString blockText(const MapBlock& block) const; // label and figures
    std::optional<IpPrefix> selectedNode() const { return selected_; }
    int rowHeight() const;

    // The picture as it is on the screen, at scale times its size.
    bool savePng(const QString& path, QString* error, double scale = 2) const;
    bool saveSvg(const QString& path, QString* error) const;

signals:
    void nodeClicked(const IpPrefix& node);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintBlocks(QPainter& painter, const MapView& view) const;
    std::optional<MapBlock> blockAt(const QPoint& point) const;
    IpPrefix partAt(const MapBlock& block, double x) const;
    void zoomAround(double fraction, bool in);
    void planChanged();
    void refresh(); // laid out and painted again
    void moveSelection(int step);

    PlanDocument& document_;
    std::optional<IpPrefix> top_; // the node in the first row
    U128 first_, last_;           // the addresses in view
    std::optional<IpPrefix> selected_;
    mutable std::vector<MapBlock> blocks_;
    QString notice_;
};

} // namespace pelmora
