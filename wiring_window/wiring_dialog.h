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
// wiring then holds for this run. Cancel changes nothing. If the saved wiring could not be
// read, the message says so (the file and why) as the dialog opens, before OK replaces it.
class WiringDialog : public QDialog
{
    Q_OBJECT
public:
    // pattern: the segments lit on the digit now, for the preview.
    WiringDialog(WiringSettings &settings, SegmentSet pattern, QWidget *parent = nullptr);

    // The wiring as chosen, or none while a segment sits on two bits.
    std::optional<Wiring> chosenWiring() const;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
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
    // The controls, in keyboard order, each named as its member without the "m_" (the
    // segment boxes "segmentOnBit0" to "segmentOnBit7").
    QRadioButton *m_anodeButton = nullptr;
    QRadioButton *m_cathodeButton = nullptr;
    std::array<QComboBox *, SegmentCount> m_segmentOnBit{}; // index: bit number
    QPushButton *m_windowOrderButton = nullptr;             // dp g f e d c b a
    QPushButton *m_reversedOrderButton = nullptr;           // a b c d e f g dp
    BoardChooser *m_boardChooser = nullptr;                 // presets and orientation
    QLineEdit *m_previewBinary = nullptr; // read-only, on the Tab chain for screen readers
    QLineEdit *m_previewHex = nullptr;
    QLabel *m_message = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
