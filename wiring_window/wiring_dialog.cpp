// SPDX-License-Identifier: MIT
#include "wiring_dialog.h"

#include "announce.h"
#include "board_chooser.h"
#include "code_generator.h"
#include "radio_group.h"
#include "spoken_combo_box.h"
#include "value_field.h"
#include "wiring_settings.h"
#include "wrapping_label.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace
{

// What the dialog calls a segment: its letter, and the point in a word.
QString segmentCaption(Segment segment)
{
    return segment == Segment::Point ? QStringLiteral("point")
                                     : QString::fromLatin1(segmentName(segment).data(),
                                                           qsizetype(segmentName(segment).size()));
}

QString bitNumber(int bit)
{
    return QString::number(bit);
}

QString binaryText(std::uint8_t code)
{
    return QString::number(code, 2).rightJustified(8, u'0');
}

// The application's style, but with no icons on a button box's standard buttons: looking
// them up through the icon theme was most of the dialog's cost to open.
class NoButtonIconsStyle : public QProxyStyle
{
public:
    NoButtonIconsStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

WiringDialog::WiringDialog(WiringSettings &settings, SegmentSet pattern, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_pattern(pattern)
{
    setWindowTitle(QStringLiteral("Wiring"));

    auto *polarityBox = new QGroupBox(QStringLiteral("Polarity"), this);
    m_anodeButton =
        new QRadioButton(QStringLiteral("Common a&node: a segment is lit by a 0 bit"), polarityBox);
    m_cathodeButton = new QRadioButton(
        QStringLiteral("Common ca&thode: a segment is lit by a 1 bit"), polarityBox);
    auto *polarityGroup = new QButtonGroup(this);
    polarityGroup->addButton(m_anodeButton);
    polarityGroup->addButton(m_cathodeButton);
    auto *polarityLayout = new QVBoxLayout(polarityBox);
    polarityLayout->addWidget(m_anodeButton);
    polarityLayout->addWidget(m_cathodeButton);
    screen_reader::focusOnCheckedButton(polarityGroup);

    // Bit 7 leftmost, as the binary readout and the bit order read.
    auto *bitsBox = new QGroupBox(QStringLiteral("Segment on each bit"), this);
    auto *bitsLayout = new QGridLayout(bitsBox);
    for (int bit = SegmentCount - 1; bit >= 0; --bit) {
        auto *combo = new SpokenComboBox(bitsBox);
        for (Segment segment : AllSegments)
            combo->addItem(segmentCaption(segment), int(segment));
        combo->setAccessibleName(QStringLiteral("Bit ") + bitNumber(bit));
        auto *label = new QLabel(QStringLiteral("Bit &") + bitNumber(bit), bitsBox);
        label->setBuddy(combo);
        const int column = SegmentCount - 1 - bit;
        bitsLayout->addWidget(label, 0, column, Qt::AlignHCenter);
        bitsLayout->addWidget(combo, 1, column);
        m_segmentOnBit[std::size_t(bit)] = combo;
    }

    m_windowOrderButton = new QPushButton(QStringLiteral("&dp g f e d c b a"), this);
    m_windowOrderButton->setAccessibleName(
        QStringLiteral("Bit order dp g f e d c b a, the window's own"));
    m_reversedOrderButton = new QPushButton(QStringLiteral("&a b c d e f g dp"), this);
    m_reversedOrderButton->setAccessibleName(QStringLiteral("Bit order a b c d e f g dp"));
    for (QPushButton *button : {m_windowOrderButton, m_reversedOrderButton})
        button->setAutoDefault(false); // Enter stays with OK
    auto *presetLayout = new QHBoxLayout;
    presetLayout->addWidget(new QLabel(QStringLiteral("Usual orders:"), this));
    presetLayout->addWidget(m_windowOrderButton);
    presetLayout->addWidget(m_reversedOrderButton);
    presetLayout->addStretch();
    m_boardChooser = new BoardChooser(this);

    auto *previewBox = new QGroupBox(QStringLiteral("The digit now, on this wiring"), this);
    const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Read-only fields rather than labels: a screen reader reaches them with Tab and reads
    // the code as their value.
    m_previewBinary = new QLineEdit(previewBox);
    m_previewHex = new QLineEdit(previewBox);
    for (QLineEdit *preview : {m_previewBinary, m_previewHex}) {
        preview->setFont(fixedFont);
        screen_reader::makeValueField(preview);
    }
    m_previewBinary->setAccessibleName(QStringLiteral("The digit now, in binary"));
    m_previewHex->setAccessibleName(QStringLiteral("The digit now, in hex"));
    m_previewBinary->setAccessibleDescription(
        QStringLiteral("The digit's current pattern on this wiring, in binary"));
    m_previewHex->setAccessibleDescription(
        QStringLiteral("The digit's current pattern on this wiring, in hexadecimal"));
    auto *previewLayout = new QFormLayout(previewBox);
    previewLayout->addRow(QStringLiteral("Binary:"), m_previewBinary);
    previewLayout->addRow(QStringLiteral("Hex:"), m_previewHex);

    // Its texts name files: a long path wraps rather than widening the dialog.
    m_message = new WrappingLabel(this);
    m_message->setAccessibleDescription(
        QStringLiteral("Why the wiring cannot be used, read or saved"));
    m_message->hide();

    m_buttons = new QDialogButtonBox(this);
    auto *buttonStyle = new NoButtonIconsStyle;
    buttonStyle->setParent(m_buttons);
    m_buttons->setStyle(buttonStyle); // before the buttons are made
    m_buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &WiringDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &WiringDialog::reject);

    // Each control is named as its member is, so that whoever drives the dialog from outside
    // finds it by name.
    m_anodeButton->setObjectName(QStringLiteral("anodeButton"));
    m_cathodeButton->setObjectName(QStringLiteral("cathodeButton"));
    for (int bit = 0; bit < SegmentCount; ++bit)
        m_segmentOnBit[std::size_t(bit)]->setObjectName(QStringLiteral("segmentOnBit") +
                                                        bitNumber(bit));
    m_windowOrderButton->setObjectName(QStringLiteral("windowOrderButton"));
    m_reversedOrderButton->setObjectName(QStringLiteral("reversedOrderButton"));
    m_boardChooser->setObjectName(QStringLiteral("boardChooser"));
    m_previewBinary->setObjectName(QStringLiteral("previewBinary"));
    m_previewHex->setObjectName(QStringLiteral("previewHex"));
    m_message->setObjectName(QStringLiteral("message"));
    m_buttons->setObjectName(QStringLiteral("buttons"));

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // grows with the message, never shrinks it
    layout->addWidget(polarityBox);
    layout->addWidget(bitsBox);
    layout->addLayout(presetLayout);
    layout->addWidget(m_boardChooser);
    layout->addWidget(previewBox);
    layout->addWidget(m_message);
    layout->addWidget(m_buttons);

    showWiring(m_settings.wiring());
    m_boardChooser->setOrientation(m_settings.wiring().orientation());
    connect(m_boardChooser, &BoardChooser::boardChosen, this, [this](const Wiring &wiring) {
        showWiring(wiring);
        showChoice();
    });
    connect(m_boardChooser, &BoardChooser::orientationChanged, this, &WiringDialog::showChoice);

    connect(polarityGroup, &QButtonGroup::buttonToggled, this, &WiringDialog::showChoice);
    for (QComboBox *combo : m_segmentOnBit)
        connect(combo, &QComboBox::currentIndexChanged, this, &WiringDialog::showChoice);
    connect(m_windowOrderButton, &QPushButton::clicked, this,
            [this] { setBitOrder(Wiring::window().bitOrder()); });
    connect(m_reversedOrderButton, &QPushButton::clicked, this,
            [this] { setBitOrder("a,b,c,d,e,f,g,dp"); });
    showChoice();
}

std::optional<Wiring> WiringDialog::chosenWiring() const
{
    std::string bitOrder;
    for (int bit = SegmentCount - 1; bit >= 0; --bit) {
        const auto segment = Segment(m_segmentOnBit[std::size_t(bit)]->currentData().toInt());
        bitOrder += segmentName(segment);
        if (bit > 0)
            bitOrder += ',';
    }
    const Polarity polarity =
        m_cathodeButton->isChecked() ? Polarity::CommonCathode : Polarity::CommonAnode;
    const Result<Wiring> wiring = Wiring::parse(bitOrder, polarity);
    if (!wiring)
        return std::nullopt;
    return wiring->oriented(m_boardChooser->orientation());
}

void WiringDialog::showWiring(const Wiring &wiring)
{
    (wiring.polarity() == Polarity::CommonCathode ? m_cathodeButton : m_anodeButton)
        ->setChecked(true);
    // All eight at once: one box at a time would pass through doubled segments, and a screen
    // reader would hear of each.
    for (int bit = 0; bit < SegmentCount; ++bit) {
        QComboBox *combo = m_segmentOnBit[std::size_t(bit)];
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(combo->findData(int(wiring.segmentOnBit(bit))));
    }
}

void WiringDialog::setBitOrder(const std::string &bitOrder)
{
    // The polarity stays as chosen; only the order changes.
    const Polarity polarity =
        m_cathodeButton->isChecked() ? Polarity::CommonCathode : Polarity::CommonAnode;
    showWiring(*Wiring::parse(bitOrder, polarity));
    showChoice();
}

void WiringDialog::showChoice()
{
    QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok);
    const std::optional<Wiring> wiring = chosenWiring();
    m_boardChooser->followWiring(wiring);
    ok->setEnabled(wiring.has_value());
    if (wiring) {
        const std::uint8_t code = wiring->encode(m_pattern);
        // Whatever changed it (a polarity, a bit, a board, an orientation, an order), a new
        // code is said; the same code again is not.
        const QString binary = binaryText(code);
        const bool isNew = m_previewBinary->text() != binary;
        m_previewBinary->setText(binary);
        m_previewHex->setText(QString::fromStdString(codeLiteral(code)));
        // A saved wiring that could not be read is said until OK replaces it.
        if (const QString readFault = m_settings.readFault(); !readFault.isEmpty()) {
            showMessage(readFault);
        } else {
            m_message->clear();
            m_message->hide();
        }
        if (isNew)
            announcePreview();
        return;
    }
    m_previewBinary->setText(QStringLiteral("-"));
    m_previewHex->setText(QStringLiteral("-"));
    // Eight bits for eight segments: one on two bits leaves another on none. Name the first.
    for (Segment segment : AllSegments) {
        QStringList bits;
        for (int bit = SegmentCount - 1; bit >= 0; --bit) {
            if (m_segmentOnBit[std::size_t(bit)]->currentData().toInt() == int(segment))
                bits << bitNumber(bit);
        }
        if (bits.size() < 2)
            continue;
        const QString name = segment == Segment::Point
                                 ? QStringLiteral("The point")
                                 : QStringLiteral("Segment ") + segmentCaption(segment);
        const QString last = bits.takeLast();
        showMessage(name + QStringLiteral(" is on bits ") + bits.join(QStringLiteral(", ")) +
                    QStringLiteral(" and ") + last +
                    QStringLiteral(". Give each segment a bit of its own."));
        break;
    }
}

void WiringDialog::showMessage(const QString &text)
{
    // Said once as it appears or changes, not again with each choice that leaves it as it is.
    const bool isNew = m_message->isHidden() || m_message->text() != text;
    m_message->setText(text);
    m_message->show();
    if (isNew)
        screen_reader::announce(m_message, text);
}

void WiringDialog::announcePreview()
{
    screen_reader::announce(m_previewBinary, QStringLiteral("The digit now: ") +
                                                 m_previewBinary->text() + QStringLiteral(", ") +
                                                 m_previewHex->text());
}

void WiringDialog::accept()
{
    const std::optional<Wiring> wiring = chosenWiring();
    if (!wiring)
        return; // OK is disabled then; Enter must not get past it either (see keyPressEvent)
    const QString fault = m_settings.save(*wiring);
    if (fault.isEmpty()) {
        QDialog::accept();
        return;
    }
    // The wiring holds for this run, so there is nothing left to cancel.
    showMessage(fault);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Close"));
}

void WiringDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The message shown as the dialog opens (the saved wiring could not be read) was made
    // while the dialog was hidden, when nothing is said.
    if (!event->spontaneous() && m_message->isVisibleTo(this))
        screen_reader::announce(m_message, m_message->text());
}

void WiringDialog::keyPressEvent(QKeyEvent *event)
{
    // Qt ignores Enter while the default button is disabled; here it says why OK is.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !chosenWiring()) {
        screen_reader::announce(m_message, m_message->text());
        return;
    }
    QDialog::keyPressEvent(event);
}
