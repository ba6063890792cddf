#pragma once
// A label that opens something when clicked, drawn as a web link.

#include <QLabel>

namespace pelmora {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace pelmora
