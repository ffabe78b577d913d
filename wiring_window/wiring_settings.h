#pragma once
// SPDX-License-Identifier: MIT

#include "wiring.h"

#include <QObject>
#include <QString>
#include <optional>

// The wiring of the user's board, remembered between runs: the polarity ("anode" or
// "cathode"), the bit order and the orientation as the command line spells them
// ("dp,g,f,e,d,c,b,a", "rotated").
//
// Nothing is read until wiring() is first called, so a window that never asks costs
// nothing at start-up. A missing or damaged saved wiring gives the window's own, with one
// warning (qWarning, so standard error) naming the bad value.
class WiringSettings : public QObject
{
    Q_OBJECT
public:
    // The program's own settings: on Linux the INI file "LED Lumbix/LED Lumbix.conf" in the
    // user's configuration folder ($XDG_CONFIG_HOME, usually ~/.config).
    WiringSettings();
    // An INI file of its own, as a test's scratch folder holds.
    explicit WiringSettings(QString fileName);

    // The saved wiring, read on the first call and kept.
    const Wiring &wiring();

    // Takes the wiring for this run, then saves it. Returns why it could not be saved (a
    // read-only or full folder), or an empty text when it was; the wiring holds either way,
    // and changed() tells the windows that show codes for it.
    QString save(const Wiring &wiring);

    // Where the wiring is kept, for messages.
    QString fileName() const;

signals:
    void changed();

private:
    Wiring read() const;

    QString m_fileName; // empty: the program's own settings
    std::optional<Wiring> m_wiring;
};
