// Draws the program icon: a router above a bus with four subnets, and a row of mask bits
// below (six ones, two zeros). Writes pelmora.png (128 x 128) and pelmora.svg of the same
// drawing into the folder given, normally platform/icons:
//   cmake --build build --target make_icon && build/tools/make_icon platform/icons

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// Builds one list of shapes and renders it twice: once through QPainter into a 128-pixel PNG, and
// once as SVG text, so that both files show the same drawing. drawing() returns the shapes in
// paint order. paint() and svg() each lay the rounded gradient background first, then walk that
// list and treat each kind the same way. main must set the offscreen platform and create the
// QGuiApplication before painting. It writes the PNG first and stops with status 1 at the first
// file it cannot write. kSize is both the PNG's pixel size and the SVG's width, height and
// viewBox.
constexpr int kSize = 128;

// One record serves three kinds, and the coordinate fields change meaning with the kind. A Line
// runs from (x1, y1) to (x2, y2). A Circle uses x2 as its radius and leaves y2 unused. Only a Box
// reads radius.
struct Shape {
    enum Kind { Box, Circle, Line } kind;
    double x1, y1, x2, y2; // Box: left, top, width, height; Circle: centre x, y, radius
    double radius;         // Box corners
    QColor fill;           // Line: its colour
    // A Box left at 0 gets no outline: paint() switches to NoPen and svg() writes no stroke.
    // Circles ignore this field.
    double stroke = 0;     // Line width, or the white outline of a box
};

const QColor kWhite(255, 255, 255);
const QColor kTop(47, 127, 214);
// kTop and kBottom are the background gradient's ends. kTop also fills the router's inner disc, so
// the disc shows the same colour as the top of the background.
const QColor kBottom(22, 63, 122);

// Both renderers draw in list order, so a later shape covers an earlier one.
std::vector<Shape> drawing() {
    std::vector<Shape> shapes;
    // The wires first, so the nodes sit on top of them.
    shapes.push_back({Shape::Line, 64, 46, 64, 64, 0, kWhite, 5});
    // The bus runs along y 64 from x 22 to x 106, which are exactly the first and last drop
    // positions computed below.
    shapes.push_back({Shape::Line, 22, 64, 106, 64, 0, kWhite, 5});
    const QColor subnets[] = {{76, 208, 125}, {255, 201, 60}, {255, 122, 89}, {94, 227, 240}};
    for (int i = 0; i < 4; ++i) {
        // x steps by 28 and gives 22, 50, 78 and 106 for i = 0..3.
        const double x = 22 + 28 * i;
        // The drop runs from the bus at y 64 to y 80. That is two pixels inside the box, whose top
        // is at 78, so the box drawn next covers the line's end and its round cap.
        shapes.push_back({Shape::Line, x, 64, x, 80, 0, kWhite, 5});
        // Left edge x - 11 with width 22 centres the box on its drop. For i = 0 the box spans
        // 11..33 around x 22.
        shapes.push_back({Shape::Box, x - 11, 78, 22, 22, 5, subnets[i], 2});
    }
    // The white disc of radius 14 around (64, 34) reaches down to y 48. It therefore covers the
    // top of the vertical wire that starts at y 46.
    shapes.push_back({Shape::Circle, 64, 34, 14, 0, 0, kWhite});
    // A smaller disc of radius 6 in kTop on top of the white one leaves a white ring.
    shapes.push_back({Shape::Circle, 64, 34, 6, 0, 0, kTop});
    // Eight 9-by-9 boxes sit 12 apart from x 17.5. The last one ends at 17.5 + 84 + 9 = 110.5, so
    // the row spans 17.5..110.5 and is centred on x 64.
    for (int bit = 0; bit < 8; ++bit) {
        QColor colour = kWhite;
        // Bits 6 and 7 are drawn at 35 % opacity. This gives six solid boxes followed by two faded
        // ones.
        if (bit >= 6) colour.setAlphaF(0.35);
        shapes.push_back({Shape::Box, 17.5 + 12 * bit, 108, 9, 9, 2, colour});
    }
    return shapes;
}

// The gradient runs from y 4 to y 124, the same span as the rounded background, so its ends meet
// the top and bottom edges.
void paint(QPainter& p, const std::vector<Shape>& shapes) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 4, 0, 124);
    background.setColorAt(0, kTop);
    background.setColorAt(1, kBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
    for (const Shape& s : shapes) {
        switch (s.kind) {
        case Shape::Line:
            p.setPen(QPen(s.fill, s.stroke, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
            break;
        case Shape::Box:
            // Each case sets its own pen because the previous shape, often a Line, may have left a
            // pen set that would otherwise outline this shape.
            p.setPen(s.stroke > 0 ? QPen(kWhite, s.stroke) : Qt::NoPen);
            p.setBrush(s.fill);
            p.drawRoundedRect(QRectF(s.x1, s.y1, s.x2, s.y2), s.radius, s.radius);
            break;
        case Shape::Circle:
            // NoPen keeps a pen left over from an earlier line or box from outlining the disc.
            p.setPen(Qt::NoPen);
            p.setBrush(s.fill);
            // x2 is passed as both radii, so the shape is a circle.
            p.drawEllipse(QPointF(s.x1, s.y1), s.x2, s.x2);
            break;
        }
    }
}

// Writes the colour as hex RGB and adds fill-opacity only when the colour is not fully opaque.
// Here that happens only for the two faded mask bits, which come out at about 0.35.
QString svgColour(const QColor& c) {
    QString text = QStringLiteral("fill=\"%1\"").arg(c.name(QColor::HexRgb));
    if (c.alpha() < 255) text += QStringLiteral(" fill-opacity=\"%1\"").arg(c.alphaF(), 0, 'g', 3);
    return text;
}

// Mirrors paint() attribute by attribute. userSpaceOnUse places the gradient's y 4..124 in the
// same pixel coordinates QLinearGradient uses, and rx 22 matches the rounded background.
QString svg(const std::vector<Shape>& shapes) {
    QString out;
    QTextStream s(&out);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize
      << "\" viewBox=\"0 0 " << kSize << ' ' << kSize << "\">\n"
      << "  <defs>\n    <linearGradient id=\"bg\" x1=\"0\" y1=\"4\" x2=\"0\" y2=\"124\" "
         "gradientUnits=\"userSpaceOnUse\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << kTop.name() << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << kBottom.name() << "\"/>\n"
      << "    </linearGradient>\n  </defs>\n"
      << "  <rect x=\"4\" y=\"4\" width=\"120\" height=\"120\" rx=\"22\" fill=\"url(#bg)\"/>\n";
    for (const Shape& sh : shapes) {
        switch (sh.kind) {
        case Shape::Line:
            // A line's colour goes into stroke rather than fill, and no opacity is written for it.
            s << "  <line x1=\"" << sh.x1 << "\" y1=\"" << sh.y1 << "\" x2=\"" << sh.x2
              << "\" y2=\"" << sh.y2 << "\" stroke=\"" << sh.fill.name() << "\" stroke-width=\""
              << sh.stroke << "\" stroke-linecap=\"round\"/>\n";
            break;
        case Shape::Box:
            s << "  <rect x=\"" << sh.x1 << "\" y=\"" << sh.y1 << "\" width=\"" << sh.x2
              << "\" height=\"" << sh.y2 << "\" rx=\"" << sh.radius << "\" " << svgColour(sh.fill);
            // Follows the same rule as paint(): an outline appears only when stroke > 0, and it is
            // always white.
            if (sh.stroke > 0) s << " stroke=\"#ffffff\" stroke-width=\"" << sh.stroke << '"';
            s << "/>\n";
            break;
        case Shape::Circle:
            s << "  <circle cx=\"" << sh.x1 << "\" cy=\"" << sh.y1 << "\" r=\"" << sh.x2 << "\" "
              << svgColour(sh.fill) << "/>\n";
            break;
        }
    }
    s << "</svg>\n";
    return out;
}

} // namespace

// Takes exactly one argument, the output folder. Any other count prints the usage and exits with
// status 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Setting this before the QGuiApplication exists means the tool needs no display to run.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const auto shapes = drawing();

    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // The PNG has an alpha channel and starts transparent, so the corners outside the rounded
    // background stay see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, shapes);
    // Painting is ended before the save, so every shape has reached the image.
    painter.end();
    if (!image.save(folder + QStringLiteral("/pelmora.png"))) {
        std::fprintf(stderr, "cannot write %s/pelmora.png\n", argv[1]);
        return 1;
    }

    QFile file(folder + QStringLiteral("/pelmora.svg"));
    // Truncate ensures that a shorter SVG does not leave bytes from an earlier, longer file at its
    // end.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(svg(shapes).toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s/pelmora.svg\n", argv[1]);
        return 1;
    }
    return 0;
}
