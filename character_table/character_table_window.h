#pragma once
// SPDX-License-Identifier: MIT

#include "code_generator.h"
#include "code_table.h"
#include "seven_segment_font.h"
#include "wiring.h"

#include <QWidget>
#include <functional>
#include <optional>

class CharacterTableModel;
class QAction;
class QPushButton;
class QTableView;

// The user's own characters: a table that starts as a copy of the built-in font, edited with
// the main window's digit, kept in font files and exported as code for the board.
//
// The window knows nothing of the main window: it is handed three callbacks. Selecting a row
// shows its character on the digit; "Store digit" and "Add..." take the digit's segments;
// codes are for the board's wiring as it is saved now.
//
// Made as a child window of the main window, it is disabled with it while the About window
// holds it, and refuses to close then.
class CharacterTableWindow : public QWidget
{
    Q_OBJECT
public:
    struct Connections {
        std::function<void(const SegmentCharacter &)> showOnDigit;
        std::function<SegmentSet()> digitSegments;
        std::function<Wiring()> boardWiring;
    };

    explicit CharacterTableWindow(Connections connections, QWidget *parent = nullptr);
    ~CharacterTableWindow() override;

    // The characters as edited (named so as not to hide QWidget::font()).
    const Font &characterFont() const;
    // The file the table was last opened from or saved to; empty for a new table.
    QString fileName() const { return m_fileName; }
    // Whether the table differs from its file (or, with none, from the built-in font).
    bool hasUnsavedChanges() const;
    // The selected row, or -1.
    int selectedRow() const;

public slots:
    void storeDigit();
    void addCharacter();
    void removeCharacter();
    void resetToBuiltIn();

    // Each asks for a file, then acts; a fault is shown in one message and changes nothing.
    void open();
    bool save();
    bool saveAs();
    void exportTable();

    // What the dialogs call with the chosen file.
    bool openFile(const QString &path);
    bool saveTo(const QString &path);
    bool exportTo(const QString &path, CodeFormat format);
    // The table as a PNG picture (as --format svg draws it).
    bool exportPictureTo(const QString &path);

    // Rereads the board's wiring (after the Wiring dialog) for the codes shown.
    void refreshWiring();

signals:
    // The characters changed: a row stored, added or removed, a file opened, a reset.
    void characterFontChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButtonFor(QAction *action, const QString &name);
    void selectRow(int row);
    // Makes row current and selected without showing it on the digit, so that opening a table
    // leaves the digit as the user left it.
    void selectRowQuietly(int row);
    // Has a screen reader read the current row, as when the table takes the focus.
    void speakCurrentRow();
    // A row as a screen reader reads it: "H, lit segments b c e f g, code 0x89".
    QString spokenRow(int row) const;
    // The table for the board's wiring as it is saved now; a fault is shown.
    std::optional<CodeTable> tableToExport();
    void showSelected();
    void updateState();
    void setSavedFont(const Font &font, const QString &fileName);
    void showFault(const QString &title, const QString &message);
    // Asks Save / Discard / Cancel when there are unsaved changes; false on Cancel or a
    // failed save.
    bool mayDiscardChanges();

    Connections m_connections;
    CharacterTableModel *m_model;
    // The controls are named as their members are without the "m_" ("table", "storeButton").
    QTableView *m_table;
    QString m_fileName;
    bool m_selectingQuietly = false;
    std::unique_ptr<Font> m_savedFont; // what the file holds, to tell unsaved changes
    QAction *m_storeAction = nullptr;
    QAction *m_removeAction = nullptr;
    QPushButton *m_storeButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_saveAsButton = nullptr;
    QPushButton *m_exportButton = nullptr;
};
