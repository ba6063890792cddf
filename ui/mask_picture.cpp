/*
 * Builds tooltip rich text: a one-row table with one cell per mask bit, coloured by its part, then
 * a legend of each part's colour, name and bit count, joined by bars.
 */
#include "ui/mask_picture.h"

#include <QStringList>

namespace pelmora {

namespace {

struct Part {
    int bits;
    const char* colour;
    const char* name;
};

} // namespace

QString maskPictureHtml(int networkBits, int subnetBits, int hostBits) {
    const Part parts[] = {{networkBits, "#3465a4", "网络位"},
                          {subnetBits, "#f57900", "子网位"},
                          {hostBits, "#73d216", "主机位"}};
    QString strip = QStringLiteral("<table cellspacing='1' cellpadding='0'><tr>");
    int bit = 0;
    for (const Part& part : parts) {
        // The mask's own digit: ones up to the host bits, zeros for them.
        const QLatin1Char digit(&part == &parts[2] ? '0' : '1');
        for (int i = 0; i < part.bits; ++i, ++bit) {
            strip += QStringLiteral("<td bgcolor='%1' width='9' align='center'>"
                                    "<font color='white'>%2</font></td>")
                         .arg(QLatin1String(part.colour), QString(digit));
            // The bit counter runs across all three parts, so gaps fall after bits 7, 15 and 23
            // wherever the parts split, and bit 31 gets none.
            if (bit % 8 == 7 && bit < 31) strip += QStringLiteral("<td width='3'></td>");
        }
    }
    strip += QStringLiteral("</tr></table>");
    QStringList legend;
    // A part of zero bits draws no cells and is left out of the legend, as the converter's zero
    // subnet bits are.
    for (const Part& part : parts)
        if (part.bits > 0)
            legend << QStringLiteral("<font color='%1'>■</font> %2 %3")
                          .arg(QLatin1String(part.colour), QString::fromUtf8(part.name))
                          .arg(part.bits);
    return strip + legend.join(QStringLiteral(" | "));
}

} // namespace pelmora
