#pragma once
// SPDX-License-Identifier: MIT

#include "orientation.h"
#include "wiring.h"

#include <QWidget>
#include <optional>

class QComboBox;

// The Wiring dialog's board presets and the digit's orientation. Picking a board hands its
// wiring to the dialog (boardChosen); as the dialog's bits and polarity change, the chooser
// shows the board they make, or "Custom". The orientation is the chooser's own.
class BoardChooser : public QWidget
{
    Q_OBJECT
public:
    explicit BoardChooser(QWidget *parent = nullptr);

    Orientation orientation() const;
    void setOrientation(Orientation orientation);

    // Shows the board with the wiring's polarity and bits: the one picked while it still
    // fits, else the first that does, else "Custom" (also for no wiring at all).
    void followWiring(const std::optional<Wiring> &wiring);

signals:
    // A board was picked: its polarity and bits, upright.
    void boardChosen(const Wiring &wiring);
    void orientationChanged();

private:
    void pick(int index);

    // In keyboard order, named "boardBox" and "orientationBox"; the board box's last item is
    // "Custom".
    QComboBox *m_boardBox = nullptr;
    QComboBox *m_orientationBox = nullptr;
    bool m_picking = false; // while the dialog takes a picked board's bits one by one
};
