#pragma once
// The read-only subnet list. It draws only the lines in sight, each made from the plan when
// it is drawn, so the 4,194,304 lines of the largest plan show at once and cost no memory.
// Lines are selected whole (mouse, Shift+arrows, Ctrl+A) and Ctrl+C copies them, each line
// ended by CR LF. Screen readers see it as a list of the lines in sight
// (accessible_line_list.h), told of each move of the current line.

#include "line_source.h"
#include "subnet_listing.h"

#include <QAbstractScrollArea>

namespace pelmora {

class SubnetListView : public QAbstractScrollArea, public LineSource {
    Q_OBJECT
    // The whole list, every line ended by CR LF, and the number of lines.
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(int lineCount READ lineCount)

public:
    explicit SubnetListView(QWidget* parent = nullptr);

    void setListing(SubnetListing listing); // shows the newest (last) line
    void clear();
    const SubnetListing& listing() const { return listing_; }

    QString text() const;
    int lineCount() const override { return static_cast<int>(listing_.lineCount()); }
    bool isEmpty() const { return listing_.empty(); }

    // The selected lines [first, last], or none.
    bool hasSelection() const { return anchor_ >= 0; }
    int selectionFirst() const { return std::min(anchor_, current_); }
    int selectionLast() const { return std::max(anchor_, current_); }
    int currentLine() const override { return current_; }
    void selectLines(int first, int last); // scrolls the last one into sight
    QString selectedText() const;
    void copySelection() const;
    void copyAll() const; // the whole list, or nothing when it is empty

    int firstVisibleLine() const override;
    int visibleLineCount() const override;
    QString lineText(int line) const override;
    bool isLineSelected(int line) const override;
    int selectedLineCount() const override;
    QRect lineRect(int line) const override;
    void setCurrentLine(int line) override;
    int lineAt(QPoint viewportPos) const; // -1 below the last line

signals:
    void listingChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int lineHeight() const;
    QRect lineRectInViewport(int line) const;
    void updateScrollRange();
    void moveCurrent(int line, bool extend);
    void ensureVisible(int line);
    void copyLines(int first, int last) const;

    SubnetListing listing_;
    int anchor_ = -1; // -1: nothing selected
    int current_ = -1;
};

} // namespace pelmora
