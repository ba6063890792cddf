#pragma once
// A label that opens something when clicked, drawn as a web link. The keyboard reaches it
// too: Tab stops at it, and Enter or Space opens it, as they press a button.

#include <QLabel>

namespace pelmora {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

public slots:
    void activate(); // as a click does; also a screen reader's press action

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pelmora
