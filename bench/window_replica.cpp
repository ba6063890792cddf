/*
 * Writes a QMainWindow's title, size, menus and central widget tree as tab-separated text lines,
 * and rebuilds a window of stock Qt widgets from that text. describeWindow writes one "window"
 * line, then "menu" and "item" lines, then one "widget" line per widget, depth-first, each naming
 * its parent by index. buildReplica reads the lines in that order, creates each widget under a
 * parent it has already made, and restores its looks with applyLooks. Any line with an unknown tag
 * or the wrong field count makes buildReplica return null.
 */
#include "bench/window_replica.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <typeinfo>
#include <vector>

namespace replica {

namespace {

// Percent-encoding turns tabs and newlines into %09 and %0A, so a text can never split a line or a
// field.
QByteArray encoded(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

QString decoded(const QByteArray& field) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// buildReplica chops the last byte of each line, so every line must end with this newline.
void writeLine(QIODevice& out, const QList<QByteArray>& fields) {
    out.write(fields.join('\t') + '\n');
}

// Size, weight and underline: the family list is the window's, inherited by every widget.
QByteArray fontOf(const QWidget& widget) {
    // Written as "size,weight,underline", with underline as 0 or 1; applyLooks splits field 9 on
    // the commas.
    const QFont& font = widget.font();
    return QByteArray::number(font.pointSizeF()) + ',' + QByteArray::number(font.weight()) + ',' +
           QByteArray::number(int(font.underline()));
}

// The first match wins. Widgets matching none are written as "QWidget", and any scroll area is
// rebuilt as a QListWidget.
QByteArray kindOf(const QWidget& widget) {
    // Most derived first: a radio button is also a button, a list also a frame.
    static const char* const kinds[] = {"QGroupBox", "QRadioButton", "QPushButton",
                                        "QLineEdit", "QLabel",       "QAbstractScrollArea",
                                        "QFrame"};
    for (const char* kind : kinds)
        if (widget.inherits(kind)) return kind;
    return "QWidget";
}

// The program's frames that draw only their caption bold are a QGroupBox subclass of its own.
bool hasBoldCaption(const QWidget& widget) {
    // typeid on a reference to a polymorphic class gives the dynamic type, whose name holds the
    // subclass's identifier.
    return QByteArray(typeid(widget).name()).contains("BoldCaption");
}

// Letters follow the "-": h hidden, d disabled, b bold caption, r read-only, w word wrap. A
// hidden, disabled, read-only edit gives "-hdr".
QByteArray flagsOf(const QWidget& widget) {
    QByteArray flags = "-";
    // Measured against the window rather than the screen, because describeMainWindow never shows
    // the window and isVisible would be false everywhere.
    if (!widget.isVisibleTo(widget.window())) flags += 'h';
    if (!widget.isEnabled()) flags += 'd';
    if (hasBoldCaption(widget)) flags += 'b';
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget); edit && edit->isReadOnly())
        flags += 'r';
    if (auto* label = qobject_cast<const QLabel*>(&widget); label && label->wordWrap())
        flags += 'w';
    return flags;
}

QString textOf(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(&widget)) return frame->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
    return {};
}

// What else a kind of widget shows: a text's alignment, a button's check, a line's shape, a
// list's scroll bar.
int detailOf(const QWidget& widget) {
    // A label is also a frame, so it is tested before QFrame. A button's check becomes 0 or 1.
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return int(label->alignment());
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) return int(edit->alignment());
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->isChecked();
    if (auto* list = qobject_cast<const QAbstractScrollArea*>(&widget))
        return list->verticalScrollBarPolicy();
    if (auto* frame = qobject_cast<const QFrame*>(&widget)) return frame->frameStyle();
    return 0;
}

// The index is taken before the children are described, so every child names a smaller index than
// its own. For example, the root is 0 and its first child, written with parent 0, is 1. The root
// takes rect(), at 0,0, because the window places it.
void describe(const QWidget& widget, int parent, int& count, QIODevice& out) {
    const int index = count++;
    const QByteArray kind = kindOf(widget);
    const QRect place = parent < 0 ? widget.rect() : widget.geometry();
    writeLine(out, {"widget", QByteArray::number(parent), kind, QByteArray::number(place.x()),
                    QByteArray::number(place.y()), QByteArray::number(place.width()),
                    QByteArray::number(place.height()), flagsOf(widget),
                    QByteArray::number(detailOf(widget)), fontOf(widget),
                    widget.palette().color(widget.foregroundRole()).name().toLatin1(),
                    encoded(textOf(widget))});
    // Its children are not written, because the QListWidget built in its place makes its own.
    if (kind == "QAbstractScrollArea") return; // its viewport and scroll bars are its own
    // Child windows such as dialogs parented here are skipped.
    for (const QObject* child : widget.children())
        if (auto* w = qobject_cast<const QWidget*>(child); w && !w->isWindow())
            describe(*w, index, count, out);
}

QWidget* makeWidget(const QByteArray& kind, const QString& text, QWidget* parent) {
    if (kind == "QGroupBox") return new QGroupBox(text, parent);
    if (kind == "QRadioButton") return new QRadioButton(text, parent);
    if (kind == "QPushButton") return new QPushButton(text, parent);
    if (kind == "QLineEdit") return new QLineEdit(text, parent);
    if (kind == "QLabel") return new QLabel(text, parent);
    if (kind == "QAbstractScrollArea") return new QListWidget(parent);
    if (kind == "QFrame") return new QFrame(parent);
    return new QWidget(parent);
}

// Fields 7 to 10 are the flags, the detail, the font and the colour, as written by describe.
void applyLooks(QWidget& widget, const QList<QByteArray>& f) {
    const QByteArray flags = f[7];
    const int detail = f[8].toInt();
    const QList<QByteArray> fontFields = f[9].split(',');
    QFont font = widget.font();
    font.setPointSizeF(fontFields.value(0).toDouble());
    font.setWeight(QFont::Weight(fontFields.value(1).toInt()));
    font.setUnderline(fontFields.value(2) == "1");
    // Set only where it differs from what the widget inherits, as a plain program would.
    if (font != widget.font()) widget.setFont(font);
    const QColor colour(QString::fromLatin1(f[10]));
    if (colour != widget.palette().color(widget.foregroundRole())) {
        QPalette palette = widget.palette();
        palette.setColor(widget.foregroundRole(), colour);
        widget.setPalette(palette);
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setWordWrap(flags.contains('w'));
        label->setAlignment(Qt::Alignment(detail));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setReadOnly(flags.contains('r'));
        edit->setAlignment(Qt::Alignment(detail));
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setChecked(detail != 0);
    } else if (auto* list = qobject_cast<QAbstractScrollArea*>(&widget)) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarPolicy(detail));
    } else if (auto* frame = qobject_cast<QFrame*>(&widget)) {
        frame->setFrameStyle(detail);
    }
    // Applied after the described font, so the bold is not overwritten by it.
    if (flags.contains('b')) {
        // A bold caption in plain Qt: the frame's font bold; its controls, described with the
        // regular font, are given it back as they are added.
        QFont bold = widget.font();
        bold.setBold(true);
        widget.setFont(bold);
    }
    if (flags.contains('d')) widget.setEnabled(false);
    // Hidden explicitly before the window is shown, so showing the window does not show it.
    if (flags.contains('h')) widget.hide();
}

} // namespace

void describeWindow(const QMainWindow& window, QIODevice& out) {
    writeLine(out, {"window", QByteArray::number(window.width()),
                    QByteArray::number(window.height()), encoded(window.windowTitle())});
    // Only one level of menus is written; items of submenus are not.
    for (const QAction* menu : window.menuBar()->actions()) {
        writeLine(out, {"menu", encoded(menu->text())});
        if (menu->menu())
            for (const QAction* item : menu->menu()->actions())
                writeLine(out, {"item", encoded(item->text()),
                                encoded(item->shortcut().toString(QKeySequence::PortableText))});
    }
    int count = 0;
    // Without a central widget no widget lines are written, and buildReplica rejects the result.
    if (window.centralWidget()) describe(*window.centralWidget(), -1, count, out);
}

std::unique_ptr<QMainWindow> buildReplica(QIODevice& in) {
    auto window = std::make_unique<QMainWindow>();
    std::vector<QWidget*> made;
    QMenu* menu = nullptr;
    bool sized = false;
    while (!in.atEnd()) {
        // An empty line gives a single empty field, which falls through to the null return.
        const QList<QByteArray> f = in.readLine().chopped(1).split('\t');
        if (f[0] == "window" && f.size() == 4) {
            window->setFixedSize(f[1].toInt(), f[2].toInt());
            window->setWindowTitle(decoded(f[3]));
            sized = true;
        } else if (f[0] == "menu" && f.size() == 2) {
            menu = window->menuBar()->addMenu(decoded(f[1]));
        } else if (f[0] == "item" && f.size() == 3 && menu) {
            menu->addAction(decoded(f[1]))
                ->setShortcut(QKeySequence(decoded(f[2]), QKeySequence::PortableText));
        } else if (f[0] == "widget" && f.size() == 12) {
            const int parentIndex = f[1].toInt();
            // A parent must already be built, which the depth-first order of describe guarantees.
            // A negative index means the central widget.
            if (parentIndex >= int(made.size())) return nullptr;
            QWidget* parent = parentIndex < 0 ? nullptr : made[std::size_t(parentIndex)];
            QWidget* widget = makeWidget(f[2], decoded(f[11]), parent);
            // The central widget gets no geometry, because the window sizes it.
            if (!parent)
                window->setCentralWidget(widget);
            else
                widget->setGeometry(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt());
            applyLooks(*widget, f);
            made.push_back(widget);
        } else {
            return nullptr;
        }
    }
    // Both a window line and at least one widget are required.
    if (!sized || made.empty()) return nullptr;
    return window;
}

} // namespace replica
