#pragma once
// Opening the maker's pages in the browser, from the web links and the new-version prompt.

class QUrl;
class QWidget;

namespace pelmora {

struct Services;

// Hands the page to the browser; when none can be started, says so over the window `over`,
// with the address to open by hand.
void openWebPage(QWidget* over, const Services& services, const QUrl& page);

} // namespace pelmora
