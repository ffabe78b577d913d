#pragma once
// SPDX-License-Identifier: MIT

#include "segments.h"
#include "wiring.h"

#include <QDialog>
#include <array>
#include <optional>

class BoardChooser;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class WiringSettings;

// "Wiring": sets the wiring of the user's board, which every "for board" copy then uses.
// The polarity, the segment on each bit (bit 7 first, as the binary readout reads), two
// buttons for the usual orders, and what the digit's current pattern would be on that
// wiring. OK saves the wiring and closes; while a segment sits on two bits OK is disabled and
// a message names it. If the wiring cannot be saved the dialog says so and stays open; the
// wiring then holds for this run. Cancel changes nothing.
class WiringDialog : public QDialog
{
    Q_OBJECT
public:
    // pattern: the segments lit on the digit now, for the preview.
    WiringDialog(WiringSettings &settings, SegmentSet pattern, QWidget *parent = nullptr);

    // The wiring as chosen, or none while a segment sits on two bits.
    std::optional<Wiring> chosenWiring() const;

    // The controls, in keyboard order; tests drive them.
    QRadioButton *anodeButton = nullptr;
    QRadioButton *cathodeButton = nullptr;
    std::array<QComboBox *, SegmentCount> segmentOnBit{}; // index: bit number
    QPushButton *windowOrderButton = nullptr;             // dp g f e d c b a
    QPushButton *reversedOrderButton = nullptr;           // a b c d e f g dp
    BoardChooser *boardChooser = nullptr;                 // presets and orientation
    QLineEdit *previewBinary = nullptr; // read-only, on the Tab chain for screen readers
    QLineEdit *previewHex = nullptr;
    QLabel *message = nullptr;
    QDialogButtonBox *buttons = nullptr;

public slots:
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showWiring(const Wiring &wiring);
    void setBitOrder(const std::string &bitOrder);
    // Shows what the choices make: the preview, or the message that says why OK is off.
    void showChoice();
    void showMessage(const QString &text);
    void announcePreview();

    WiringSettings &m_settings;
    SegmentSet m_pattern;
};
