#pragma once
// The application's style with the outlines of entry boxes and option buttons drawn so that
// they stand out on a dark desktop (3:1 against what lies around them, as a light desktop's
// style draws them), and read-only boxes in the window's colour there, unlike the boxes that
// take input.

namespace pelmora {

// Wraps the application's style once; later calls do nothing.
void useReadableStyle();

} // namespace pelmora
