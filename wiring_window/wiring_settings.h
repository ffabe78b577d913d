#pragma once
// SPDX-License-Identifier: MIT

#include "wiring.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// The wiring of the user's board, remembered between runs: the polarity ("anode" or
// "cathode"), the bit order and the orientation as the command line spells them
// ("dp,g,f,e,d,c,b,a", "rotated").
//
// Nothing is read until wiring() is first called, so a window that never asks costs
// nothing at start-up. A missing or damaged saved wiring gives the window's own, with one
// warning (qWarning, so standard error) naming the bad value; readFault() keeps it for the
// Wiring dialog, so that the user learns it before a save replaces the file.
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

    // Takes the wiring for this run, then saves it. Returns why the file could not be written
    // (a read-only folder or file, a full disk, the file-size limit, a folder that cannot be
    // made), in the user's words, or an empty text when the file now holds the wiring; the
    // wiring holds for this run either way, and changed() tells the windows that show codes
    // for it. The file is written whole beside itself and then put in its place, so a failed
    // save leaves it as it was. Its other settings are kept; a file that could not be read at
    // all is kept as "<file>.damaged".
    QString save(const Wiring &wiring);

    // Why the saved wiring was not taken when wiring() read it, and what a save will do to
    // the file, as the Wiring dialog says it; empty when it was taken or never saved, and
    // once a save has replaced it.
    QString readFault() const;

    // Where the wiring is kept, for messages.
    QString fileName() const;

signals:
    void changed();

private:
    Wiring read();
    // Warns once, keeps the fault for readFault(), and gives the window's own wiring.
    Wiring fallBack(const QString &fileName, const QString &fault, const QString &whatOkDoes);

    QString m_fileName; // empty: the program's own settings
    std::optional<Wiring> m_wiring;
    QString m_readFault;
    // The file as the first reading found it. QSettings keeps what it parsed of a file for
    // the rest of the run and parses it again only once the file changes, so a second look
    // at an unchanged damaged file reports no fault: save() goes by this instead.
    struct ReadFile {
        std::array<qint64, 5> identity; // device, inode, size, modification time
        bool unreadable;
    };
    std::optional<ReadFile> m_readFile;
};
