#pragma once
// What a list of text lines drawn by its own widget tells assistive technology: its lines,
// which of them are in sight, selected and current. A list view implements it so that one
// accessible interface (accessible_line_list.h) serves every such list.

#include <QRect>
#include <QString>

namespace pelmora {

class AccessibleLines {
public:
    virtual ~AccessibleLines() = default;
    virtual int lineCount() const = 0;
    virtual QString lineText(int line) const = 0;
    virtual QString lineDescription(int line) const = 0; // what hovering the line shows
    virtual int currentLine() const = 0; // -1: none
    virtual bool isLineSelected(int line) const = 0;
    virtual int selectedLineCount() const = 0;
    virtual int firstVisibleLine() const = 0;
    virtual int visibleLineCount() const = 0;   // lines in sight, the last maybe in part
    virtual QRect lineRect(int line) const = 0; // in the list widget's own coordinates
    virtual void setCurrentLine(int line) = 0;  // scrolls it into sight, selects it alone
};

} // namespace pelmora
