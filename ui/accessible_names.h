#pragma once
// Names for screen readers: every box and list of a window is called by the caption beside it.

class QWidget;

namespace pelmora {

// Gives each text box and list of window that has no accessible name the text of the label
// or option button on its left on the same row, or else right above it, without its closing
// colon; a box with neither is named by its frame's caption and its place in the frame
// ("输入IP以及子网个数 1"). Buttons are named by their own captions already.
void nameControlsByCaptions(QWidget* window);

} // namespace pelmora
