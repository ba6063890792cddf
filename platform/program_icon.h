#pragma once
// The program icon, 128 x 128, that every window of the program bears.

class QIcon;
class QPixmap;

namespace pelmora {

QIcon programIcon();
QPixmap programPicture(); // the picture itself, at its own size

} // namespace pelmora
