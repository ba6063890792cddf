#pragma once
// The caption beside a control of a window laid out by Qt: the label reads "网络前缀：", and
// the control is named "网络前缀" for screen readers, from the one text.

class QLabel;
class QString;
class QWidget;

namespace pelmora {

QLabel* captionFor(QWidget* control, const QString& caption);

} // namespace pelmora
