// SPDX-License-Identifier: MIT
#include "character_table_window.h"

#include "add_character_dialog.h"
#include "announce.h"
#include "atomic_file.h"
#include "character_table_model.h"
#include "code_table.h"
#include "font_file.h"
#include "glyph_delegate.h"
#include "png_picture.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

// ";;" separates the filters for QFileDialog.
const QString FontFilter = QStringLiteral("LED Lumbix fonts (*.json);;All files (*)");

// A name typed without a suffix gets the one its kind of file has.
QString withSuffix(const QString &path, std::string_view suffix)
{
    // "font" becomes "font.json", while "font.txt" is kept as it is. "my.font" is kept too, since
    // QFileInfo sees "font" as its suffix.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + QString::fromUtf8(suffix.data(), qsizetype(suffix.size()));
}

} // namespace

// The saved font starts as the built-in one, the same font the model starts with, so a new window
// shows no unsaved changes.
CharacterTableWindow::CharacterTableWindow(Connections connections, QWidget *parent)
    : QWidget(parent, Qt::Window), m_connections(std::move(connections)),
      m_model(new CharacterTableModel(Font::builtIn(), m_connections.boardWiring(), this)),
      m_table(new QTableView(this)), m_savedFont(std::make_unique<Font>(Font::builtIn()))
{
    // Once a close is accepted, the window is deleted, not just hidden.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(380, 480);

    m_table->setModel(m_model);
    m_table->setItemDelegateForColumn(CharacterTableModel::GlyphColumn, new GlyphDelegate(this));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; every edit comes from an action.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons instead of moving from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    // Rows are tall enough for the glyph that GlyphDelegate draws.
    m_table->verticalHeader()->setDefaultSectionSize(38);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setColumnWidth(CharacterTableModel::CharacterColumn, 80);
    m_table->setColumnWidth(CharacterTableModel::GlyphColumn, 44);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setAccessibleName(QStringLiteral("Characters"));
    // Lets eventFilter see the table's focus-in events.
    m_table->installEventFilter(this);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        showSelected();
        updateState();
    });
    // Every edit goes through the model; a new wiring changes the codes, not the characters.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            &CharacterTableWindow::characterFontChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
            &CharacterTableWindow::characterFontChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &CharacterTableWindow::characterFontChanged);
    // setSegments reports from column 0, and setWiring reports only the code column, so a range
    // starting at the code column is a wiring change, not a font change.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
        if (topLeft.column() != CharacterTableModel::CodeColumn)
            emit characterFontChanged();
    });
    // The row current from the start is shown on the digit once the user picks it.
    connect(m_table, &QAbstractItemView::clicked, this, &CharacterTableWindow::showSelected);

    // Each command is an action with a shortcut, and a button with a mnemonic.
    auto makeAction = [this](const QString &text, const QKeySequence &shortcut, auto slot) {
        auto *action = new QAction(text, this);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    m_storeAction = makeAction(QStringLiteral("&Store digit"), QKeySequence(Qt::CTRL | Qt::Key_D),
                               &CharacterTableWindow::storeDigit);
    QAction *add = makeAction(QStringLiteral("A&dd..."), QKeySequence(Qt::Key_Insert),
                              &CharacterTableWindow::addCharacter);
    m_removeAction = makeAction(QStringLiteral("&Remove"), QKeySequence(QKeySequence::Delete),
                                &CharacterTableWindow::removeCharacter);
    QAction *reset = makeAction(QStringLiteral("Reset to &built-in..."), QKeySequence(),
                                &CharacterTableWindow::resetToBuiltIn);
    QAction *openAction = makeAction(QStringLiteral("&Open..."), QKeySequence(QKeySequence::Open),
                                     &CharacterTableWindow::open);
    QAction *saveAction =
        makeAction(QStringLiteral("Sa&ve"), QKeySequence(QKeySequence::Save), [this] { save(); });
    QAction *saveAsAction =
        makeAction(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                   [this] { saveAs(); });
    QAction *exportAction =
        makeAction(QStringLiteral("E&xport..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                   &CharacterTableWindow::exportTable);
    // This action is not kept and has no button. The close still goes through closeEvent, so
    // unsaved changes are asked about first.
    makeAction(QStringLiteral("Close"), QKeySequence(QKeySequence::Close), [this] { close(); });

    m_storeButton = addButtonFor(m_storeAction, QStringLiteral("storeButton"));
    m_addButton = addButtonFor(add, QStringLiteral("addButton"));
    m_removeButton = addButtonFor(m_removeAction, QStringLiteral("removeButton"));
    m_resetButton = addButtonFor(reset, QStringLiteral("resetButton"));
    m_openButton = addButtonFor(openAction, QStringLiteral("openButton"));
    m_saveButton = addButtonFor(saveAction, QStringLiteral("saveButton"));
    m_saveAsButton = addButtonFor(saveAsAction, QStringLiteral("saveAsButton"));
    m_exportButton = addButtonFor(exportAction, QStringLiteral("exportButton"));

    auto *editButtons = new QVBoxLayout;
    for (QPushButton *button : {m_storeButton, m_addButton, m_removeButton, m_resetButton})
        editButtons->addWidget(button);
    editButtons->addStretch();
    auto *tableRow = new QHBoxLayout;
    tableRow->addWidget(m_table, 1);
    tableRow->addLayout(editButtons);
    auto *fileButtons = new QHBoxLayout;
    for (QPushButton *button : {m_openButton, m_saveButton, m_saveAsButton, m_exportButton})
        fileButtons->addWidget(button);
    fileButtons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tableRow);
    layout->addLayout(fileButtons);

    // Tab: the table, the edit buttons, then the file buttons.
    QWidget *previous = m_table;
    for (QPushButton *button : {m_storeButton, m_addButton, m_removeButton, m_resetButton,
                                m_openButton, m_saveButton, m_saveAsButton, m_exportButton}) {
        setTabOrder(previous, button);
        previous = button;
    }
    // A table opens on its first row: Store and Remove act on it and Down goes to the second.
    selectRowQuietly(0);
    m_table->setFocus();
    updateState();
}

CharacterTableWindow::~CharacterTableWindow() = default;

// The button copies the action's text with its mnemonic and shows the shortcut as a tooltip. A
// click triggers the action, and the button is enabled whenever the action is. Turning off
// auto-default stops Enter from pressing a button.
QPushButton *CharacterTableWindow::addButtonFor(QAction *action, const QString &name)
{
    auto *button = new QPushButton(action->text(), this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (!action->shortcut().isEmpty())
        button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // Buttons start enabled, like new actions, so following the changed signal from then on keeps
    // the two in step.
    connect(action, &QAction::changed, button,
            [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

const Font &CharacterTableWindow::characterFont() const
{
    return m_model->font();
}

bool CharacterTableWindow::hasUnsavedChanges() const
{
    return !sameFont(m_model->font(), *m_savedFont);
}

int CharacterTableWindow::selectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // Selection is single, so the first selected row is the only one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CharacterTableWindow::selectRow(int row)
{
    // Any row out of range, including -1, clears the selection; removing the last character leads
    // here.
    if (row < 0 || row >= m_model->rowCount()) {
        m_table->clearSelection();
        return;
    }
    // The current cell goes to the Character column first, so arrow keys and screen readers start
    // from that row.
    m_table->setCurrentIndex(m_model->index(row, CharacterTableModel::CharacterColumn));
    m_table->selectRow(row);
}

void CharacterTableWindow::selectRowQuietly(int row)
{
    // selectionChanged is delivered during selectRow, so showSelected sees the flag and leaves the
    // digit alone. The flag is cleared again right after.
    m_selectingQuietly = true;
    selectRow(row);
    m_selectingQuietly = false;
}

QString CharacterTableWindow::spokenRow(int row) const
{
    QStringList cells;
    // The accessible texts of all three columns are joined with ", ", giving the form the model's
    // glyph-column comment shows.
    for (int column = 0; column < CharacterTableModel::ColumnCount; ++column)
        cells << m_model->index(row, column).data(Qt::AccessibleTextRole).toString();
    return cells.join(QStringLiteral(", "));
}

void CharacterTableWindow::speakCurrentRow()
{
    // Qt says only "table" when the table takes the focus with a current cell already set;
    // this is the focus event it sends when the current cell moves, for the cell as it is.
    const QModelIndex current = m_table->currentIndex();
    // Nothing is sent unless a screen reader is active, there is a current cell, and the table
    // still has the focus.
    if (!QAccessible::isActive() || !current.isValid() || !m_table->hasFocus())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_table);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(m_table, QAccessible::Focus);
    // The event names the cell by its child index within the table's accessible interface.
    event.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

bool CharacterTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    // On opening, and whenever a dialog or another window gives the focus back.
    if (watched == m_table && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, &CharacterTableWindow::speakCurrentRow,
                                  Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void CharacterTableWindow::showSelected()
{
    const int row = selectedRow();
    // Neither an empty selection nor a quiet one changes the digit.
    if (row < 0 || m_selectingQuietly)
        return;
    const SegmentCharacter character = characterFont().characters()[std::size_t(row)];
    m_connections.showOnDigit(character);
}

void CharacterTableWindow::updateState()
{
    const QString name =
        m_fileName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_fileName).fileName();
    // Qt replaces "[*]" with the modified mark according to setWindowModified; for example,
    // "font.json[*] - Character table".
    setWindowTitle(name + QStringLiteral("[*] - Character table"));
    setWindowModified(hasUnsavedChanges());
    const bool selected = selectedRow() >= 0;
    // Store and Remove both act on the selected row, so they are usable only while a row is
    // selected.
    m_storeAction->setEnabled(selected);
    m_removeAction->setEnabled(selected);
}

// Records the baseline that hasUnsavedChanges compares against. The title is not updated here;
// callers then call updateState.
void CharacterTableWindow::setSavedFont(const Font &font, const QString &fileName)
{
    *m_savedFont = font;
    m_fileName = fileName;
}

void CharacterTableWindow::showFault(const QString &title, const QString &message)
{
    QMessageBox::warning(this, title, message);
}

void CharacterTableWindow::storeDigit()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The digit's segments replace the row's segments. setSegments drops the point and does
    // nothing if the font refuses.
    m_model->setSegments(row, m_connections.digitSegments());
    updateState();
}

void CharacterTableWindow::addCharacter()
{
    AddCharacterDialog dialog(characterFont(), this);
    // The character is re-checked against the font after OK, and nothing is added unless it
    // passes.
    if (dialog.exec() != QDialog::Accepted || !dialog.character())
        return;
    // The new character wears what the digit shows: design first, then name it.
    const int row = m_model->addCharacter(*dialog.character(), m_connections.digitSegments());
    // If the model refused the character, row is -1 and selectRow clears the selection.
    selectRow(row);
    m_table->scrollTo(m_model->index(row, 0));
    updateState();
}

void CharacterTableWindow::removeCharacter()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The name is taken before removing, because the row is gone afterwards.
    const QString removed = QString::fromStdString(
        characterName(m_model->font().characters()[std::size_t(row)].character));
    m_model->removeCharacter(row);
    // The same row number now holds the following character. Removing row 2 of 3 leaves 2 rows, so
    // next is 1. Removing the only row gives -1.
    const int next = std::min(row, m_model->rowCount() - 1);
    selectRow(next);
    updateState();
    // What went, and the whole row now current: screen readers read only the cell that takes
    // the focus after a Delete. Then that focus again, as Qt moved it while the old row was
    // still there.
    QString spoken = QStringLiteral("Removed ") + removed + u'.';
    if (next >= 0)
        spoken += QStringLiteral(" Now ") + spokenRow(next) + u'.';
    screen_reader::announce(m_table, spoken);
    speakCurrentRow();
}

void CharacterTableWindow::resetToBuiltIn()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("Reset to Built-in Font"),
                         QStringLiteral("Replace every character in the table with the "
                                        "built-in font?"),
                         QMessageBox::Reset | QMessageBox::Cancel, this);
    // Cancel is the default, so pressing Enter replaces nothing.
    question.setDefaultButton(QMessageBox::Cancel);
    if (question.exec() != QMessageBox::Reset)
        return;
    // The reset emits modelReset, and so characterFontChanged. The saved font and file name stay
    // as they were, so the window shows as modified unless the built-in font matches what was
    // saved.
    m_model->setFont(Font::builtIn());
    // Selected quietly, so the reset does not overwrite what the digit shows.
    selectRowQuietly(0);
    updateState();
}

void CharacterTableWindow::open()
{
    // Leaves the table as it is if the user cancels the save prompt or the save fails.
    if (!mayDiscardChanges())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Font"),
                                                      QFileInfo(m_fileName).path(), FontFilter);
    if (!path.isEmpty())
        openFile(path);
}

bool CharacterTableWindow::openFile(const QString &path)
{
    // The path goes through the local 8-bit encoding into a std::string, and an error is decoded
    // the same way.
    const Result<Font> read = readFontFile(QFile::encodeName(path).toStdString());
    if (!read) {
        showFault(QStringLiteral("Open Font"), QFile::decodeName(read.error().c_str()));
        return false;
    }
    // The baseline is set before the model changes, so the updateState after it shows the file as
    // unmodified.
    setSavedFont(*read, QFileInfo(path).absoluteFilePath());
    m_model->setFont(*read);
    selectRowQuietly(0);
    updateState();
    return true;
}

bool CharacterTableWindow::save()
{
    // A table that has never been saved under a name is routed to Save As.
    return m_fileName.isEmpty() ? saveAs() : saveTo(m_fileName);
}

bool CharacterTableWindow::saveAs()
{
    const QString suggested = m_fileName.isEmpty() ? QStringLiteral("font.json") : m_fileName;
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save Font As"), suggested, FontFilter);
    // An empty path means the dialog was cancelled, which counts as not saved.
    return !path.isEmpty() && saveTo(withSuffix(path, "json"));
}

bool CharacterTableWindow::saveTo(const QString &path)
{
    // A file with no characters is one no reader takes (see readFontFile).
    if (characterFont().characters().empty()) {
        showFault(QStringLiteral("Save Font"),
                  QStringLiteral("The table has no characters to save: add one first."));
        return false;
    }
    const QString fault =
        writeFileAtomically(path, QByteArray::fromStdString(fontFileText(characterFont())));
    if (!fault.isEmpty()) {
        showFault(QStringLiteral("Save Font"), fault);
        return false;
    }
    // After a successful write, the current font becomes the baseline and the path becomes the
    // window's file.
    setSavedFont(characterFont(), QFileInfo(path).absoluteFilePath());
    updateState();
    return true;
}

void CharacterTableWindow::exportTable()
{
    const std::vector<ExportChoice> &choices = tableExportChoices();
    QStringList filters;
    for (const ExportChoice &choice : choices)
        filters << QString::fromStdString(choice.filter);
    // The first filter is preselected; getSaveFileName writes the one the user chose back into
    // filter.
    QString filter = filters.first();
    const QString folder = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).path();
    // No suffix in the suggested name: the file type chosen adds its own.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Code Table"),
        QFileInfo(folder, QStringLiteral("seven_segment_codes")).filePath(),
        filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    // If the returned filter is not in the list, indexOf gives -1, and clamping it to 0 falls back
    // to the first choice.
    const ExportChoice &chosen =
        choices[std::size_t(std::max<qsizetype>(0, filters.indexOf(filter)))];
    // A choice with a code format writes generated code; a choice without one writes a PNG picture
    // of the table.
    if (chosen.format)
        exportTo(withSuffix(path, chosen.suffix), *chosen.format);
    else
        exportPictureTo(withSuffix(path, chosen.suffix));
}

std::optional<CodeTable> CharacterTableWindow::tableToExport()
{
    // The codes are taken from the board's wiring as it is now. The code-column dataChanged that
    // results is not counted as a font change.
    refreshWiring();
    // CodeTable::make can refuse the font or the wiring; its reason goes into the message shown.
    const Result<CodeTable> table =
        CodeTable::make(characterFont(), characterFont().characterList(), m_model->wiring());
    if (!table) {
        showFault(QStringLiteral("Export Code Table"),
                  QStringLiteral("Cannot export: ") + QString::fromStdString(table.error()) + u'.');
        return std::nullopt;
    }
    return *table;
}

bool CharacterTableWindow::exportTo(const QString &path, CodeFormat format)
{
    const std::optional<CodeTable> table = tableToExport();
    if (!table)
        return false;
    const QString fault =
        writeFileAtomically(path, QByteArray::fromStdString(generateCode(*table, format)));
    if (!fault.isEmpty()) {
        showFault(QStringLiteral("Export Code Table"), fault);
        return false;
    }
    return true;
}

bool CharacterTableWindow::exportPictureTo(const QString &path)
{
    const std::optional<CodeTable> table = tableToExport();
    if (!table)
        return false;
    const QString fault = savePngAtomically(path, pictureOfTable(*table));
    if (!fault.isEmpty()) {
        showFault(QStringLiteral("Export Code Table"), fault);
        return false;
    }
    return true;
}

void CharacterTableWindow::refreshWiring()
{
    m_model->setWiring(m_connections.boardWiring());
}

bool CharacterTableWindow::mayDiscardChanges()
{
    // There is nothing to lose, so no question is asked.
    if (!hasUnsavedChanges())
        return true;
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Character table"),
                         QStringLiteral("The character table has changes that are not saved."),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setInformativeText(QStringLiteral("Save them?"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    // Save gives back save()'s result, so a cancelled or failed save keeps the changes and stops
    // the caller. Escape, like Cancel, returns false.
    switch (question.exec()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void CharacterTableWindow::closeEvent(QCloseEvent *event)
{
    // Held with the main window while the About window is open; otherwise ask first.
    if (!isEnabled() || !mayDiscardChanges()) {
        // Ignoring the event keeps the window open and not deleted.
        event->ignore();
        return;
    }
    event->accept();
}
