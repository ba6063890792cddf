#pragma once
// A read-only box for one figure of a result. A figure too long for the box (an IPv6 count of
// 39 digits) shows its two ends around "…", never a clipped end; the whole figure is its tooltip,
// what screen readers read and what Ctrl+C copies.

#include <QLineEdit>

namespace pelmora {

class FigureBox : public QLineEdit {
public:
    explicit FigureBox(QWidget* parent = nullptr);

    void setFigure(const QString& figure);
    const QString& figure() const { return figure_; }
    void clearFigure() { setFigure({}); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFitting();

    QString figure_;
};

} // namespace pelmora
