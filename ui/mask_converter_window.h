#pragma once
// The mask converter window: one subnet mask as four decimal octets, four binary octets or
// the count of its one-bits. The user types one row and converts; the other two rows show
// in locked result boxes that lie under the input boxes and appear when those are hidden.

#include "core/forms/mask_conversion.h"
#include "platform/services.h"

#include <QWidget>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelmora {

class MaskConverterWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own that closes for good (and is deleted) when the user closes it.
    explicit MaskConverterWindow(const Services& services, QWidget* owner = nullptr);

    void setUpRow(MaskRow row);
    void convert();
    void clear();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void installEntry();
    void setTabOrder();
    void setInputShown(std::size_t box, bool shown);
    std::optional<MaskRow> selectedRow() const;
    bool pasteMask(MaskRow row, const QString& text);
    void showMaskPicture();

    Services services_;
    std::array<QLineEdit*, kMaskBoxes> input_{};  // Text1 to Text9
    std::array<QLineEdit*, kMaskBoxes> result_{}; // Text10 to Text18
    std::array<QRadioButton*, 3> options_{};      // Option1 to Option3
    QPushButton* convertButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    bool placed_ = false;
};

} // namespace pelmora
