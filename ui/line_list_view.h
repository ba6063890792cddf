#pragma once
// A read-only list of subnets that draws only the lines in sight, each made by its source
// when it is drawn, so a list of billions of lines shows at once and costs no memory.
// Lines are selected whole (mouse, Shift+arrows, Ctrl+A) and Ctrl+C copies them, each line
// ended by CR LF. Screen readers see it as a list of the lines in sight
// (accessible_line_list.h), told of each move of the current line; that interface counts lines
// in int, so a list longer than INT_MAX lines shows them its first INT_MAX.

#include "ui/accessible_lines.h"
#include "ui/subnet_lines.h"

#include <QAbstractScrollArea>
#include <QVariant>

#include <memory>

namespace pelmora {

class LineListView : public QAbstractScrollArea, public AccessibleLines {
    Q_OBJECT
    // What tests and accessibility tools read: the whole list, every line ended by CR LF
    // (empty above kMaxTextLines), and the number of lines, an int where it fits and its
    // decimal text where it does not.
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QVariant lineCount READ lineCountValue)

public:
    // The most lines the list gives as one text: copy and the text property stop there.
    static constexpr qint64 kMaxTextLines = qint64{1} << 22;

    explicit LineListView(QWidget* parent = nullptr);

    enum class Show { First, Last };
    void setSource(std::shared_ptr<const SubnetLines> source, Show show = Show::First);
    void clear();
    const SubnetLines* source() const { return source_.get(); }
    std::shared_ptr<const SubnetLines> sharedSource() const { return source_; }

    QString text() const;
    qint64 totalLines() const { return count_; }
    QVariant lineCountValue() const;
    bool isEmpty() const { return count_ == 0; }

    // The selected lines [first, last], or none.
    bool hasSelection() const { return anchor_ >= 0; }
    qint64 selectionFirst() const { return std::min(anchor_, current_); }
    qint64 selectionLast() const { return std::max(anchor_, current_); }
    qint64 currentLineIndex() const { return current_; }
    void selectLines(qint64 first, qint64 last); // scrolls the last one into sight
    QString selectedText() const;                // empty above kMaxTextLines
    // The selected lines, or else the current one. Refuses (and says so through copyRefused) a
    // selection above kMaxTextLines.
    void copySelection();
    void copyAll(); // the whole list, or nothing when it is empty

    // What assistive technology reads (line_source.h), in int: numbers above INT_MAX are
    // clamped to it, which puts those lines beyond the last line it knows.
    int lineCount() const override;
    QString lineText(int line) const override;
    QString lineDescription(int line) const override;
    int currentLine() const override;
    bool isLineSelected(int line) const override;
    int selectedLineCount() const override;
    int firstVisibleLine() const override;
    int visibleLineCount() const override;
    QRect lineRect(int line) const override;
    void setCurrentLine(int line) override;

    qint64 topLine() const { return top_; }
    qint64 lineAt(QPoint viewportPos) const; // -1 below the last line

signals:
    void sourceChanged();
    void copyRefused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int lineHeight() const;
    qint64 lastTop() const;
    void setTop(qint64 line);
    void updateScrollBar();
    void moveCurrent(qint64 line, bool extend);
    void ensureVisible(qint64 line);
    void copyLines(qint64 first, qint64 last);

    std::shared_ptr<const SubnetLines> source_;
    qint64 count_ = 0;
    qint64 top_ = 0;     // the first line in sight
    qint64 anchor_ = -1; // -1: nothing selected
    qint64 current_ = -1;
    bool movingBar_ = false; // the bar follows top_, not the other way round
};

} // namespace pelmora
