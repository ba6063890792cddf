#pragma once
// What screen readers learn of the windows that are plain widgets, and of finished work.

class QString;
class QWidget;

namespace pelmora {

// Exposes window as a window. Qt gives a plain widget the role of a client area, which AT-SPI
// reports as a "filler": a screen reader would not say that a window opened, nor its title.
void exposeAsWindow(QWidget* window);

// Tells screen readers that widget now says text (a finished run's summary): its accessible
// name becomes text, with an event they announce.
void announce(QWidget* widget, const QString& text);

} // namespace pelmora
