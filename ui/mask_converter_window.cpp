#include "ui/mask_converter_window.h"
#include "ui/mask_converter_names.h"

#include "core/address_text.h"
#include "core/messages.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "ui/accessible_names.h"
#include "ui/controls.h"
#include "ui/entry_behaviour.h"
#include "ui/mask_picture.h"
#include "ui/texts.h"
#include "ui/window_accessibility.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QWindow>

namespace pelmora {

namespace name = mask_converter_names;

namespace {

constexpr int kClientWidth = 8400;
constexpr int kClientHeight = 3750;

// Columns of the octet boxes; the fourth octet is wider.
constexpr std::array<int, 4> kOctetLeft{2280, 3720, 5160, 6600};
constexpr std::array<int, 4> kOctetWidth{1095, 1095, 1095, 1215};
constexpr int kDecimalTop = 1080;
constexpr int kBinaryTop = 1800;
constexpr int kOctetHeight = 495;

void setTextIfChanged(QLineEdit* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Writing the same text again would still count as a change and move the focus on.
    if (box->text() != value) box->setText(value);
}

} // namespace

MaskConverterWindow::MaskConverterWindow(const Services& services, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      services_(services) {
    setObjectName(QLatin1String(name::window));
    exposeAsWindow(this); // before anything it does can make its accessible face
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("子网掩码转换器"));
    setFont(songFont());
    if (!QApplication::windowIcon().isNull()) setWindowIcon(QApplication::windowIcon());
    setFixedSize(twipsSize(kClientWidth, kClientHeight));

    buildControls();
    installEntry();
    setTabOrder();
    nameControlsByCaptions(this);
    // Four boxes share each row's caption: each is called by its place too.
    for (std::size_t i = 0; i < 8; ++i)
        for (QLineEdit* box : {input_[i], result_[i]})
            box->setAccessibleName(
                QString::fromUtf8(text::kOctetOfRow).arg(box->accessibleName()).arg(i % 4 + 1));
    // Escape closes it, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    // The window opens with the decimal row as its input row. Coming back to the window
    // later keeps whatever row and texts the user left in it.
    options_[0]->setChecked(true);
    setUpRow(MaskRow::Decimal);
    input_[0]->setFocus();
}

void MaskConverterWindow::buildControls() {
    QLabel* label4 = makeLabel(this, name::heading,
                               QStringLiteral("您输入下列3行的任意一行，即可计算出另外两行"), 360,
                               480, 4335, 255);
    label4->setFont(songFont(QFont::Bold));
    setTextColour(label4, Qt::black);

    options_[0] = makeOption(this, name::decimalRow, QStringLiteral("十进制子网掩码："), 360, 1200,
                             1815, 180);
    options_[1] =
        makeOption(this, name::binaryRow, QStringLiteral("二进制子网掩码："), 360, 1920, 1815, 255);
    options_[2] =
        makeOption(this, name::countRow, QStringLiteral("子网掩码1的位数："), 360, 2640, 1935, 255);

    // Each result box is made before its input box, so the input box lies on top of it.
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t column = i % 4;
        const int top = i < 4 ? kDecimalTop : kBinaryTop;
        result_[i] = makeTextBox(this, name::result[i], kOctetLeft[column], top,
                                 kOctetWidth[column], kOctetHeight);
        input_[i] = makeTextBox(this, name::input[i], kOctetLeft[column], top, kOctetWidth[column],
                                kOctetHeight);
    }
    result_[8] = makeTextBox(this, name::result[8], 2280, 2520, 1815, 495);
    input_[8] = makeTextBox(this, name::input[8], 2280, 2520, 1815, 510);
    for (QLineEdit* box : result_)
        lockTextBox(box);

    convertButton_ = makeButton(this, name::convert, QStringLiteral("转换"), 4320, 2520, 1695, 495);
    clearButton_ = makeButton(this, name::clear, QStringLiteral("清空"), 6240, 2520, 1575, 495);

    connect(convertButton_, &QPushButton::clicked, this, &MaskConverterWindow::convert);
    connect(clearButton_, &QPushButton::clicked, this, &MaskConverterWindow::clear);
    const std::array<MaskRow, 3> rows{MaskRow::Decimal, MaskRow::Binary, MaskRow::Count};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MaskRow row = rows[i];
        connect(options_[i], &QRadioButton::clicked, this, [this, row] { setUpRow(row); });
    }
}

void MaskConverterWindow::installEntry() {
    auto* entry = new EntryBehaviour(this);
    const auto& in = input_;
    // The period moves on as in the main window, so a dotted mask is typed as it is written;
    // a whole one pasted into any box of its row fills the row.
    for (std::size_t i = 0; i < 8; ++i) {
        const bool binary = i >= 4;
        const std::size_t column = i % 4;
        QWidget* next = column < 3 ? static_cast<QWidget*>(in[i + 1]) : convertButton_;
        EntryRule rule{.box = in[i],
                       .filter = binary ? CharFilter::BinaryNoBackspace : CharFilter::Digits,
                       .advanceAt = binary ? 8 : 3,
                       .advanceExactly = binary,
                       .advanceTo = next,
                       .period = next,
                       .onPaste = [this, binary](const QString& text) {
                           return pasteMask(binary ? MaskRow::Binary : MaskRow::Decimal, text);
                       }};
        if (!binary) {
            rule.left = column > 0 ? in[i - 1] : nullptr;
            rule.right = column < 3 ? in[i + 1] : nullptr;
            rule.backspaceBack = column > 0 ? in[i - 1] : nullptr;
        }
        entry->add(std::move(rule));
    }
    entry->add({.box = in[8],
                .filter = CharFilter::Anything,
                .advanceAt = 2,
                .advanceTo = convertButton_});
}

// A pasted mask fills its row. Other text with a period in it would lose its periods to the
// filter and run the octets together ("255.0.255.0" as "2550255"0): it is refused whole.
bool MaskConverterWindow::pasteMask(MaskRow row, const QString& text) {
    const auto octets = pastedMaskRow(row, text.toStdString());
    const std::size_t first = row == MaskRow::Binary ? 4 : 0;
    if (octets) {
        for (std::size_t i = 0; i < 4; ++i)
            input_[first + i]->setText(QString::fromStdString((*octets)[i]));
        convertButton_->setFocus();
        return true;
    }
    if (!text.contains(QLatin1Char('.'))) return false;
    services_.messages->warn(this,
                             QString::fromUtf8(row == MaskRow::Binary
                                                   ? msg::kPasteBinaryMask.chinese
                                                   : msg::kPasteDecimalMask.chinese),
                             QString::fromUtf8(text::kHintTitle));
    return true;
}

void MaskConverterWindow::setTabOrder() {
    QList<QWidget*> order(input_.begin(), input_.end());
    order << convertButton_ << options_[0] << options_[1] << clearButton_;
    order.append(QList<QWidget*>(result_.begin(), result_.end()));
    order << options_[2];
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void MaskConverterWindow::setInputShown(std::size_t box, bool shown) {
    input_[box]->setVisible(shown);
    // A result box takes the focus only while it is in sight: Tab does not stop at a box that
    // lies hidden under its input box.
    result_[box]->setFocusPolicy(shown ? Qt::NoFocus : Qt::StrongFocus);
}

std::optional<MaskRow> MaskConverterWindow::selectedRow() const {
    if (options_[0]->isChecked()) return MaskRow::Decimal;
    if (options_[1]->isChecked()) return MaskRow::Binary;
    if (options_[2]->isChecked()) return MaskRow::Count;
    return std::nullopt;
}

void MaskConverterWindow::setUpRow(MaskRow row) {
    for (std::size_t i = 0; i < kMaskBoxes; ++i)
        setInputShown(i, true);
    for (QLineEdit* box : input_)
        box->clear();
    for (std::size_t i = 0; i < kMaskBoxes; ++i)
        setBoxEnabled(input_[i], isInputOf(row, i));
}

void MaskConverterWindow::clear() {
    for (QLineEdit* box : input_)
        box->clear();
    for (QLineEdit* box : result_)
        box->clear();
    showMaskPicture();
}

void MaskConverterWindow::convert() {
    const auto row = selectedRow();
    if (!row) return;
    MaskTexts before;
    for (std::size_t i = 0; i < kMaskBoxes; ++i) {
        before.input[i] = input_[i]->text().toStdString();
        before.result[i] = result_[i]->text().toStdString();
    }
    const MaskConversion conversion = convertMask(*row, before);
    if (conversion.outcome == MaskOutcome::CountMissing ||
        conversion.outcome == MaskOutcome::CountOutOfRange) {
        const char* message = conversion.outcome == MaskOutcome::CountMissing
                                  ? msg::kEnterMaskBits.chinese
                                  : msg::kMaskBitsRange.chinese;
        services_.messages->warn(this, QString::fromUtf8(message),
                                 QString::fromUtf8(msg::kErrorTitle.chinese));
        return;
    }
    if (conversion.outcome != MaskOutcome::Converted) return;

    for (std::size_t i = 0; i < kMaskBoxes; ++i)
        setTextIfChanged(input_[i], conversion.texts.input[i]);
    for (std::size_t i = 0; i < kMaskBoxes; ++i)
        if (!isInputOf(*row, i)) setInputShown(i, false);
    for (std::size_t i = 0; i < kMaskBoxes; ++i)
        setTextIfChanged(result_[i], conversion.texts.result[i]);
    showMaskPicture();
}

// The prefix box shows the mask's 32 bits on hover: its ones, then its zeros.
void MaskConverterWindow::showMaskPicture() {
    QLineEdit* prefixBox = result_[kMaskBoxes - 1];
    bool isNumber = false;
    const int prefix = prefixBox->text().toInt(&isNumber);
    prefixBox->setToolTip(isNumber && prefix >= 1 && prefix <= 32
                              ? maskPictureHtml(prefix, 0, 32 - prefix)
                              : QString());
}

void MaskConverterWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_ || !parentWidget()) return;
    placed_ = true;
    // Centred on the owner, both with their frames; the frame's size is known only now.
    const QRect owner = parentWidget()->window()->frameGeometry();
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(margins);
    move(owner.x() + (owner.width() - outer.width()) / 2,
         owner.y() + (owner.height() - outer.height()) / 2);
}

void MaskConverterWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace pelmora
