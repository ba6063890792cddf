#pragma once
// A mask drawn as its 32 bits in a coloured strip, with the count of each kind: people read
// a mask faster from such a picture than from four numbers.

#include <QString>

namespace pelmora {

// Rich text for a tooltip: networkBits of the class (or the whole prefix), then subnetBits,
// then hostBits; they add up to 32.
QString maskPictureHtml(int networkBits, int subnetBits, int hostBits);

} // namespace pelmora
