// SPDX-License-Identifier: MIT
// The character table with the main window, through their widgets: the menu entry, a row
// shown on the digit, Store/Add/Remove/Reset, the held state while About is open, font files
// (a round trip, damaged files, a failed save) and the unsaved-changes question on closing.
#include "add_character_dialog.h"
#include "bit_button.h"
#include "character_table_model.h"
#include "character_table_window.h"
#include "font_file.h"
#include "form1.h"
#include "form2.h"
#include "menu_probe.h"
#include "modal_answer.h"
#include "named_child.h"
#include "radio_click.h"
#include "window_controls.h"
#include "window_probe.h"
#include "wiring_dialog.h"
#include "wiring_settings.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_CharacterTable : public QObject
{
    Q_OBJECT

private slots:
    void menuEntryOpensOneTable();
    void rowsReadAsCharacterSegmentsCode();
    void codesFollowTheWiringDialog();
    void selectingARowShowsItOnTheDigit_data();
    void selectingARowShowsItOnTheDigit();
    void arrowKeysWalkTheDigitThroughTheRows();
    void storeDigitKeepsSevenSegments();
    void addPromptNamesWhatIsWrong_data();
    void addPromptNamesWhatIsWrong();
    void addRemoveAndResetFromTheKeyboard();
    void heldWhileTheAboutWindowIsOpen();
    void fileRoundTripAcrossARestart();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void emptyTableIsNotSaved();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void closingWithUnsavedChanges_data();
    void closingWithUnsavedChanges();
};

namespace
{

// The main window with its wiring kept in a scratch folder, shown.
struct Fixture {
    QTemporaryDir dir;
    Form1 form;

    Fixture()
    {
        form.setWiringSettings(std::make_unique<WiringSettings>(dir.filePath("wiring.conf")));
        form.show();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

using menus::findAction;
using menus::shown;

// Chooses "Character table..." in the digit's context menu, as a click on it would.
CharacterTableWindow *openTable(Form1 &form)
{
    std::unique_ptr<QMenu> menu(form.createContextMenu(ledButton(form, 0)->geometry().center()));
    if (!menu)
        return nullptr;
    QAction *entry = findAction(menu.get(), QStringLiteral("Character table..."));
    if (!entry)
        return nullptr;
    entry->trigger();
    CharacterTableWindow *table = form.characterTable();
    if (table && !QTest::qWaitForWindowExposed(table))
        return nullptr;
    return table;
}

// The table is a child window of the main window, which Qt counts as active while the main
// window is: wait for the application's own active window instead.
bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

int rowOf(const CharacterTableWindow &table, char character)
{
    const auto &characters = table.characterFont().characters();
    for (std::size_t row = 0; row < characters.size(); ++row)
        if (characters[row].character == character)
            return int(row);
    return -1;
}

void clickRow(CharacterTableWindow &table, int row)
{
    QTableView *view = namedChild<QTableView>(table, "table");
    const QModelIndex index = view->model()->index(row, CharacterTableModel::CharacterColumn);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// What the digit shows against binary (bit 7 first, a segment lit by 0) and hex: the
// readouts, each button's state and the colour a person sees on it. Empty when all agree.
QString digitMismatch(Form1 &form, const QString &binary, const QString &hex)
{
    if (labelControl(form, 1)->text() != binary || labelControl(form, 2)->text() != hex)
        return QStringLiteral("readouts %1 %2, expected %3 %4")
            .arg(labelControl(form, 1)->text(), labelControl(form, 2)->text(), binary, hex);
    const QImage image = probe::grabWindow(&form);
    for (int segment = 0; segment < 8; ++segment) {
        const bool lit = binary.at(7 - segment) == u'0';
        const QColor seen = probe::centreColour(image, ledButton(form, segment));
        if (ledButton(form, segment)->isLit() != lit || seen != (lit ? probe::Lit : probe::Unlit))
            return QStringLiteral("segment %1 shows %2").arg(segment).arg(seen.name());
    }
    return {};
}

// The model's text for a whole row as a screen reader reads it, cell by cell.
QString spokenRow(CharacterTableWindow &table, int row)
{
    QAccessibleInterface *view =
        QAccessible::queryAccessibleInterface(namedChild<QTableView>(table, "table"));
    QAccessibleTableInterface *cells = view ? view->tableInterface() : nullptr;
    if (!cells)
        return QStringLiteral("(no accessible table)");
    QStringList parts;
    for (int column = 0; column < cells->columnCount(); ++column) {
        QAccessibleInterface *cell = cells->cellAt(row, column);
        parts << (cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)"));
    }
    return parts.join(QStringLiteral(", "));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QByteArray GoodFile = R"({"format": "ledlumbix-font", "version": 1, "characters": [
    {"character": "H", "segments": "bcefg"}, {"character": "*", "segments": "abfg"}]})";

} // namespace

void tst_CharacterTable::menuEntryOpensOneTable()
{
    Fixture fixture;
    std::unique_ptr<QMenu> menu(
        fixture.form.createContextMenu(ledButton(fixture.form, 3)->geometry().center()));
    QVERIFY(menu);
    // Beside "Show character", the other way to put a character on the digit.
    const QList<QAction *> entries = menu->actions();
    QVERIFY(entries.size() > 2);
    QCOMPARE(shown(entries.at(0)), QStringLiteral("Show character"));
    QCOMPARE(shown(entries.at(1)), QStringLiteral("Character table..."));

    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    QVERIFY(table->isVisible());
    // A copy of the built-in font, in its order, with no file and nothing to save.
    QVERIFY(sameFont(table->characterFont(), Font::builtIn()));
    QCOMPARE(namedChild<QTableView>(table, "table")->model()->rowCount(),
             int(Font::builtIn().characters().size()));
    QCOMPARE(table->windowTitle(), QStringLiteral("Untitled[*] - Character table"));
    QVERIFY(!table->isWindowModified());

    // A second choice raises the same window.
    table->showMinimized();
    QCOMPARE(openTable(fixture.form), table);
    QVERIFY(!table->isMinimized());
    QCOMPARE(fixture.form.findChildren<CharacterTableWindow *>().size(), 1);
}

void tst_CharacterTable::rowsReadAsCharacterSegmentsCode()
{
    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    // The window's own wiring (nothing saved): a segment lit by 0, a on bit 0; worked by hand.
    QCOMPARE(spokenRow(*table, rowOf(*table, 'H')),
             QStringLiteral("H, lit segments b c e f g, code 0x89"));
    QCOMPARE(spokenRow(*table, rowOf(*table, '0')),
             QStringLiteral("0, lit segments a b c d e f, code 0xC0"));
    QCOMPARE(spokenRow(*table, rowOf(*table, ' ')),
             QStringLiteral("space, lit segments none, code 0xFF"));

    // The saved wiring decides the codes: common cathode, a on bit 7 ... point on bit 0.
    const Result<Wiring> reversed = Wiring::parse("a,b,c,d,e,f,g,dp", Polarity::CommonCathode);
    QVERIFY(reversed.ok());
    QVERIFY(fixture.form.wiringSettings().save(*reversed).isEmpty());
    table->refreshWiring();
    // H: b c e f g on bits 6 5 3 2 1 -> 0110 1110.
    QCOMPARE(spokenRow(*table, rowOf(*table, 'H')),
             QStringLiteral("H, lit segments b c e f g, code 0x6E"));
    const QModelIndex code = namedChild<QTableView>(table, "table")
                                 ->model()
                                 ->index(rowOf(*table, 'H'), CharacterTableModel::CodeColumn);
    QCOMPARE(code.data().toString(), QStringLiteral("0x6E"));
}

// The Wiring dialog, opened while the table is, changes the codes the table shows.
void tst_CharacterTable::codesFollowTheWiringDialog()
{
    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    const QModelIndex code = namedChild<QTableView>(table, "table")
                                 ->model()
                                 ->index(rowOf(*table, 'H'), CharacterTableModel::CodeColumn);
    QCOMPARE(code.data().toString(), QStringLiteral("0x89"));

    fixture.form.EditWiring();
    QPointer<WiringDialog> dialog = fixture.form.findChild<WiringDialog *>();
    QVERIFY(dialog);
    radio::click(namedChild<QRadioButton>(dialog, "cathodeButton"));
    QTest::mouseClick(namedChild<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !dialog; }));
    // Common cathode, the window's bit order: b c e f g on bits 1 2 4 5 6.
    QCOMPARE(code.data().toString(), QStringLiteral("0x76"));
}

void tst_CharacterTable::selectingARowShowsItOnTheDigit_data()
{
    QTest::addColumn<char>("character");
    QTest::addColumn<bool>("pointLit");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("hex");
    // Bit 7 the point, bit 0 segment a; a lit segment is a 0. Worked by hand from the letters.
    QTest::newRow("H, point lit") << 'H' << true << "00001001"
                                  << "09";
    QTest::newRow("J, point lit") << 'J' << true << "01100001"
                                  << "61";
    QTest::newRow("7, point dark") << '7' << false << "11111000"
                                   << "0F8";
    QTest::newRow("minus, point dark") << '-' << false << "10111111"
                                       << "0BF";
    QTest::newRow("space, point lit") << ' ' << true << "01111111"
                                      << "7F";
}

void tst_CharacterTable::selectingARowShowsItOnTheDigit()
{
    QFETCH(char, character);
    QFETCH(bool, pointLit);
    QFETCH(QString, binary);
    QFETCH(QString, hex);

    Fixture fixture;
    if (!pointLit)
        QTest::mouseClick(ledButton(fixture.form, 7), Qt::LeftButton);
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    clickRow(*table, rowOf(*table, character));
    QCOMPARE(table->selectedRow(), rowOf(*table, character));
    const QString mismatch = digitMismatch(fixture.form, binary, hex);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Showing is not an edit.
    QVERIFY(!table->isWindowModified());
}

void tst_CharacterTable::arrowKeysWalkTheDigitThroughTheRows()
{
    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    QVERIFY(activate(table));
    clickRow(*table, 0);
    QVERIFY(digitMismatch(fixture.form, "01000000", "40").isEmpty()); // "0"
    QTest::keyClick(namedChild<QTableView>(table, "table"), Qt::Key_Down);
    QCOMPARE(table->selectedRow(), 1);
    const QString mismatch = digitMismatch(fixture.form, "01111001", "79"); // "1": b c
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_CharacterTable::storeDigitKeepsSevenSegments()
{
    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    QVERIFY(namedChild<QPushButton>(table, "storeButton")
                ->isEnabled()); // the first row is current from the start
    QVERIFY(digitMismatch(fixture.form, "00000000", "00").isEmpty()); // and not shown yet
    clickRow(*table, 0); // "0": a b c d e f, the point stays lit
    QVERIFY(namedChild<QPushButton>(table, "storeButton")->isEnabled());
    // Redesign it on the digit as an "H": a and d off, g on.
    for (int segment : {0, 3, 6})
        QTest::mouseClick(ledButton(fixture.form, segment), Qt::LeftButton);
    QVERIFY(digitMismatch(fixture.form, "00001001", "09").isEmpty());

    QVERIFY(activate(table));
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    // The seven segments only: the lit point is no part of a character.
    const QModelIndex glyph =
        namedChild<QTableView>(table, "table")->model()->index(0, CharacterTableModel::GlyphColumn);
    QCOMPARE(glyph.data(CharacterTableModel::SegmentsRole).toInt(), 0x76); // b c e f g
    QCOMPARE(spokenRow(*table, 0), QStringLiteral("0, lit segments b c e f g, code 0x89"));
    QVERIFY(table->isWindowModified());
    QVERIFY(table->hasUnsavedChanges());

    // Storing the old look again is no change left to save.
    QTest::mouseClick(ledButton(fixture.form, 0), Qt::LeftButton);
    QTest::mouseClick(ledButton(fixture.form, 3), Qt::LeftButton);
    QTest::mouseClick(ledButton(fixture.form, 6), Qt::LeftButton);
    QTest::mouseClick(namedChild<QPushButton>(table, "storeButton"), Qt::LeftButton);
    QVERIFY(sameFont(table->characterFont(), Font::builtIn()));
    QVERIFY(!table->isWindowModified());
}

void tst_CharacterTable::addPromptNamesWhatIsWrong_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << ""
                             << "Type one character.";
    QTest::newRow("taken") << "H"
                           << "'H' is already in the table.";
    QTest::newRow("space taken") << " "
                                 << "' ' is already in the table.";
    QTest::newRow("two characters") << "Hi"
                                    << "Type one character only, not 2.";
    QTest::newRow("accented") << QStringLiteral("é")
                              << QStringLiteral(
                                     "'é' is not a printable ASCII character (space to ~).");
    // One character beyond U+FFFF is one character, not two halves.
    QTest::newRow("emoji") << QStringLiteral("\U0001F600")
                           << QStringLiteral(
                                  "'\U0001F600' is not a printable ASCII character (space to ~).");
    QTest::newRow("tab") << "\t"
                         << "U+0009 is not a printable ASCII character (space to ~).";
    QTest::newRow("delete") << "\x7F"
                            << "U+007F is not a printable ASCII character (space to ~).";
    QTest::newRow("star") << "*"
                          << "";
    QTest::newRow("tilde") << "~"
                           << "";
    QTest::newRow("lower-case h is not H") << "Z"
                                           << "";
}

void tst_CharacterTable::addPromptNamesWhatIsWrong()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    AddCharacterDialog dialog(Font::builtIn());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    namedChild<QLineEdit>(dialog, "entry")
        ->insert(answer); // as typing or an input method puts it in
    QCOMPARE(namedChild<QLabel>(dialog, "message")->text(), message);
    QCOMPARE(
        namedChild<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->isEnabled(),
        message.isEmpty());
    QCOMPARE(dialog.character().has_value(), message.isEmpty());
}

void tst_CharacterTable::addRemoveAndResetFromTheKeyboard()
{
    Fixture fixture;
    // The digit shows a degree mark to keep under "*": a b f g, the point dark.
    for (int segment : {2, 3, 4, 7})
        QTest::mouseClick(ledButton(fixture.form, segment), Qt::LeftButton);
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    QVERIFY(activate(table));
    const int builtInRows = int(Font::builtIn().characters().size());

    // Insert asks; a taken character is refused with its reason, then "*" is accepted.
    QString firstMessage;
    bool okWhileTaken = true;
    auto answered = answerNextModal<AddCharacterDialog>([&](AddCharacterDialog *dialog) {
        QTest::keyClicks(namedChild<QLineEdit>(dialog, "entry"), QStringLiteral("H"));
        firstMessage = namedChild<QLabel>(dialog, "message")->text();
        okWhileTaken = namedChild<QDialogButtonBox>(dialog, "buttons")
                           ->button(QDialogButtonBox::Ok)
                           ->isEnabled();
        QTest::keyClick(namedChild<QLineEdit>(dialog, "entry"),
                        Qt::Key_Return); // refused: OK is disabled
        QTest::keyClick(namedChild<QLineEdit>(dialog, "entry"), Qt::Key_Backspace);
        QTest::keyClicks(namedChild<QLineEdit>(dialog, "entry"), QStringLiteral("*"));
        QTest::keyClick(namedChild<QLineEdit>(dialog, "entry"), Qt::Key_Return);
    });
    QTest::keyClick(table, Qt::Key_Insert);
    QVERIFY(*answered);
    QCOMPARE(firstMessage, QStringLiteral("'H' is already in the table."));
    QVERIFY(!okWhileTaken);
    QCOMPARE(namedChild<QTableView>(table, "table")->model()->rowCount(), builtInRows + 1);
    QCOMPARE(rowOf(*table, '*'), builtInRows); // at the end, selected, with the digit's look
    QCOMPARE(table->selectedRow(), builtInRows);
    QCOMPARE(spokenRow(*table, builtInRows), QStringLiteral("*, lit segments a b f g, code 0x9C"));
    QVERIFY(table->isWindowModified());
    QVERIFY(activate(table)); // back from the dialog, as the window manager does

    // Delete removes the selected row; the next one (here the last) is selected and shown.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(namedChild<QTableView>(table, "table")->model()->rowCount(), builtInRows);
    QCOMPARE(rowOf(*table, '*'), -1);
    QCOMPARE(table->selectedRow(), builtInRows - 1); // the space
    QVERIFY(digitMismatch(fixture.form, "11111111", "0FF").isEmpty());
    QVERIFY(!table->isWindowModified()); // back to the built-in font

    // Reset asks first: Cancel keeps the table, Reset restores the built-in font.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(rowOf(*table, ' '), -1);
    for (const auto button : {QMessageBox::Cancel, QMessageBox::Reset}) {
        QString question;
        auto asked = answerNextModal<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        });
        QTest::keyClick(table, Qt::Key_B, Qt::AltModifier);
        // A mnemonic clicks its button a moment later, as a click animates.
        QVERIFY(QTest::qWaitFor([&] { return bool(*asked); }));
        QVERIFY(activate(table));
        QCOMPARE(question,
                 QStringLiteral("Replace every character in the table with the built-in font?"));
        QCOMPARE(rowOf(*table, ' ') >= 0, button == QMessageBox::Reset);
    }
    QVERIFY(sameFont(table->characterFont(), Font::builtIn()));
    QVERIFY(!table->isWindowModified());
}

void tst_CharacterTable::heldWhileTheAboutWindowIsOpen()
{
    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    clickRow(*table, rowOf(*table, 'H'));
    QTest::mouseClick(command1Button(fixture.form), Qt::LeftButton);
    QPointer<Form2> about = fixture.form.aboutWindow();
    QVERIFY(about);
    QVERIFY(!table->isEnabled());

    // Neither clicks, keys nor a close request change anything while held.
    const QString before = labelControl(fixture.form, 1)->text();
    clickRow(*table, rowOf(*table, '7'));
    QTest::keyClick(table, Qt::Key_Delete);
    QTest::keyClick(table, Qt::Key_Insert);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(table->selectedRow(), rowOf(*table, 'H'));
    QCOMPARE(namedChild<QTableView>(table, "table")->model()->rowCount(),
             int(Font::builtIn().characters().size()));
    QCOMPARE(labelControl(fixture.form, 1)->text(), before);
    QVERIFY(!table->close());
    QVERIFY(table->isVisible());

    about->close();
    QVERIFY(QTest::qWaitFor([&] { return !about; }));
    QVERIFY(table->isEnabled());
    clickRow(*table, rowOf(*table, '7'));
    QCOMPARE(labelControl(fixture.form, 1)->text(), QStringLiteral("01111000"));
}

void tst_CharacterTable::fileRoundTripAcrossARestart()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("clock.json");
    Font saved = Font::builtIn();
    {
        Fixture fixture;
        CharacterTableWindow *table = openTable(fixture.form);
        QVERIFY(table);
        // Three glyphs of the user's own, two of them characters that JSON must escape.
        for (int segment : {2, 3, 4, 7})
            QTest::mouseClick(ledButton(fixture.form, segment), Qt::LeftButton); // a b f g
        for (const char *character : {"*", "\"", "\\"}) {
            auto answered = answerNextModal<AddCharacterDialog>([&](AddCharacterDialog *dialog) {
                QTest::keyClicks(namedChild<QLineEdit>(dialog, "entry"),
                                 QString::fromLatin1(character));
                QTest::mouseClick(
                    namedChild<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            });
            QTest::mouseClick(namedChild<QPushButton>(table, "addButton"), Qt::LeftButton);
            QVERIFY(*answered);
            QTest::mouseClick(ledButton(fixture.form, 6), Qt::LeftButton); // the next differs in g
        }
        QVERIFY(table->saveTo(path));
        QCOMPARE(table->windowTitle(), QStringLiteral("clock.json[*] - Character table"));
        QVERIFY(!table->isWindowModified());
        saved = table->characterFont();
        QCOMPARE(saved.characterList(), Font::builtIn().characterList() + "*\"\\");
    }
    // The file as documented: one character a line, its segments in a-g order.
    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.startsWith("{\n    \"format\": \"ledlumbix-font\",\n    \"version\": 1,\n"
                             "    \"characters\": [\n        {\"character\": \"0\", \"segments\": "
                             "\"abcdef\"},\n"));
    QVERIFY(
        bytes.endsWith("        {\"character\": \"*\", \"segments\": \"abfg\"},\n"
                       "        {\"character\": \"\\\"\", \"segments\": \"abf\"},\n"
                       "        {\"character\": \"\\\\\", \"segments\": \"abfg\"}\n    ]\n}\n"));

    Fixture restarted;
    CharacterTableWindow *table = openTable(restarted.form);
    QVERIFY(table);
    QVERIFY(table->openFile(path));
    QVERIFY(sameFont(table->characterFont(), saved));
    QCOMPARE(table->fileName(), QFileInfo(path).absoluteFilePath());
    QVERIFY(!table->isWindowModified());
    // Saving it unchanged writes the same bytes.
    QVERIFY(table->save());
    QCOMPARE(readAll(path), bytes);
}

void tst_CharacterTable::damagedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message"); // after "<path>: "

    auto font = [](const QByteArray &characters) {
        return R"({"format": "ledlumbix-font", "version": 1, "characters": [)" + characters + "]}";
    };
    QTest::newRow("empty file") << QByteArray() << "not JSON: the text ends too soon at byte 0";
    QTest::newRow("cut short") << QByteArray(R"({"format": "ledlumbix-font", )")
                               << "not JSON: the text ends too soon at byte 29";
    QTest::newRow("a stray letter") << QByteArray(R"({"format": ledlumbix})")
                                    << "not JSON: unexpected character 'l' at byte 11";
    QTest::newRow("key twice")
        << QByteArray(R"({"format": "ledlumbix-font", "format": "x", "version": 1})")
        << "not JSON: the key \"format\" appears twice at byte 29";
    // A message is one line, whatever the file's keys hold.
    QTest::newRow("key twice with a line break")
        << font(R"({"character": "H", "a\nb": 1, "a\nb": 2})")
        << "not JSON: the key \"a\\u000ab\" appears twice at byte 88";
    // The top object is level 1, "characters" level 2: the 63rd "[" after it is level 65.
    QTest::newRow("nested too deep")
        << R"({"format": "ledlumbix-font", "version": 1, "characters": )" + QByteArray(100, '[')
        << "not JSON: nested deeper than 64 levels at byte 120";
    QTest::newRow("not UTF-8") << font("{\"character\": \"\xC3\x28\", \"segments\": \"\"}")
                               << "not JSON: not UTF-8 at byte 73";
    QTest::newRow("a list") << QByteArray("[]")
                            << "not a font file: it holds a list, not an object";
    QTest::newRow("no format") << QByteArray(R"({"version": 1, "characters": []})")
                               << "not a font file: \"format\" is missing";
    QTest::newRow("other format")
        << QByteArray(R"({"format": "other", "version": 1, "characters": []})")
        << "not a font file: \"format\" is \"other\", not \"ledlumbix-font\"";
    QTest::newRow("version 2")
        << QByteArray(R"({"format": "ledlumbix-font", "version": 2, "characters": []})")
        << "font file version 2 is not supported (this program reads version 1)";
    QTest::newRow("version as text")
        << QByteArray(R"({"format": "ledlumbix-font", "version": "1", "characters": []})")
        << "\"version\" is not a number";
    QTest::newRow("no characters") << QByteArray(R"({"format": "ledlumbix-font", "version": 1})")
                                   << "\"characters\" is missing";
    QTest::newRow("unknown key")
        << QByteArray(R"({"format": "ledlumbix-font", "version": 1, "characters": [], "x": 0})")
        << "unknown key \"x\"";
    QTest::newRow("entry not an object") << font(R"("H")") << "character entry 1 is not an object";
    QTest::newRow("two characters in one") << font(R"({"character": "ab", "segments": ""})")
                                           << "character entry 1: \"ab\" is not one printable "
                                              "ASCII character";
    QTest::newRow("no character") << font(R"({"character": "", "segments": ""})")
                                  << "character entry 1: \"\" is not one printable ASCII character";
    QTest::newRow("not ASCII") << font(R"({"character": "é", "segments": "a"})")
                               << "character entry 1: \"é\" is not one printable ASCII character";
    QTest::newRow("control character")
        << font(R"({"character": "H", "segments": "a"}, {"character": "\u0007", "segments": ""})")
        << "character entry 2: \"\\u0007\" is not one printable ASCII character";
    QTest::newRow("character as a number") << font(R"({"character": 7, "segments": ""})")
                                           << "character entry 1: \"character\" is not a text";
    QTest::newRow("character twice")
        << font(R"({"character": "H", "segments": "a"}, {"character": "L", "segments": "def"},
                   {"character": "H", "segments": "bcefg"})")
        << "character 'H' appears twice (entries 1 and 3)";
    QTest::newRow("segment letter h") << font(R"({"character": "H", "segments": "bcefh"})")
                                      << "character 'H': segment letter \"h\" is not one of a to g";
    QTest::newRow("upper-case letter")
        << font(R"({"character": "H", "segments": "B"})")
        << "character 'H': segment letter \"B\" is not one of a to g";
    QTest::newRow("the point") << font(R"({"character": "H", "segments": "dp"})")
                               << "character 'H': segment letter \"p\" is not one of a to g";
    QTest::newRow("segment twice") << font(R"({"character": "H", "segments": "bcb"})")
                                   << "character 'H': segment letter \"b\" appears twice";
    QTest::newRow("segments missing")
        << font(R"({"character": "H"})") << "character 'H': \"segments\" is missing";
    QTest::newRow("segments as a list") << font(R"({"character": "H", "segments": ["b"]})")
                                        << "character 'H': \"segments\" is not a text";
    // No reader can use a font with nothing in it, and the window does not save one.
    QTest::newRow("an empty list of characters")
        << QByteArray(R"({"format": "ledlumbix-font", "version": 1, "characters": []})")
        << "the font has no characters";
    // Not written as a file: made a FIFO (nobody writes to it) or a folder by the test.
    // Opening a FIFO for reading waits for a writer: the window froze for good.
    QTest::newRow("a FIFO") << QByteArray("<fifo>")
                            << "cannot be read: not a regular file (a pipe, a device or a "
                               "socket); a font is read from a file";
    QTest::newRow("a folder") << QByteArray("<folder>") << "cannot be read: Is a directory";
    // A good file made larger than 1 MiB with spaces: refused before it is parsed.
    QByteArray large = GoodFile;
    large += QByteArray(1024 * 1024 + 1 - large.size(), ' ');
    QTest::newRow("over 1 MiB") << large
                                << "larger than 1 MiB (1048577 bytes); a font file is far smaller";
}

void tst_CharacterTable::damagedFileChangesNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);

    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    // A table opened from a file and edited since: all of it must stay.
    const QString good = fixture.path("good.json");
    QVERIFY(writeAll(good, GoodFile));
    QVERIFY(table->openFile(good));
    clickRow(*table, 0);
    QTest::mouseClick(ledButton(fixture.form, 6), Qt::LeftButton);
    QTest::mouseClick(namedChild<QPushButton>(table, "storeButton"), Qt::LeftButton);
    const Font before = table->characterFont();
    const QString titleBefore = table->windowTitle();
    QVERIFY(table->isWindowModified());

    const QString damaged = fixture.path("damaged.json");
    if (contents == "<fifo>")
        QVERIFY(mkfifo(QFile::encodeName(damaged).constData(), 0600) == 0);
    else if (contents == "<folder>")
        QVERIFY(QDir().mkpath(damaged));
    else
        QVERIFY(writeAll(damaged, contents));
    QString shown;
    auto answered = answerNextModal<QMessageBox>([&](QMessageBox *box) {
        shown = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QVERIFY(!table->openFile(damaged));
    QVERIFY(*answered);
    QCOMPARE(shown, damaged + QStringLiteral(": ") + message);
    QVERIFY(sameFont(table->characterFont(), before));
    QCOMPARE(table->fileName(), QFileInfo(good).absoluteFilePath());
    QCOMPARE(table->windowTitle(), titleBefore);
    QVERIFY(table->isWindowModified());
}

// Every reader refuses a font with no characters, so the window does not write one: it says
// why, and the file on disk and the table stay as they were.
void tst_CharacterTable::emptyTableIsNotSaved()
{
    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    const QString path = fixture.path("font.json");
    QVERIFY(writeAll(path, GoodFile));
    QVERIFY(table->openFile(path));
    QVERIFY(activate(table));
    clickRow(*table, 0);
    for (int row = namedChild<QTableView>(table, "table")->model()->rowCount(); row > 0; --row)
        QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(namedChild<QTableView>(table, "table")->model()->rowCount(), 0);
    QVERIFY(table->isWindowModified());

    QString shown;
    auto answered = answerNextModal<QMessageBox>([&](QMessageBox *box) {
        shown = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QVERIFY(!table->save());
    QVERIFY(*answered);
    QCOMPARE(shown, QStringLiteral("The table has no characters to save: add one first."));
    QCOMPARE(readAll(path), GoodFile);
    QVERIFY(table->isWindowModified());
    QCOMPARE(namedChild<QTableView>(table, "table")->model()->rowCount(), 0);
}

void tst_CharacterTable::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    // Tests run as root in CI, where a read-only folder still takes a new file: a limit on
    // the size of files this process may write (what a full disk does to a save) stands in
    // for it there, and the folder's permission bits are tried only by other users.
    QTest::newRow("no room for the new file") << "size limit";
    if (geteuid() != 0)
        QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("a folder where the file should be") << "folder in place";
    QTest::newRow("a file where the folder should be") << "file as folder";
}

void tst_CharacterTable::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, how);

    Fixture fixture;
    CharacterTableWindow *table = openTable(fixture.form);
    QVERIFY(table);
    const QString folder = fixture.path("fonts");
    QVERIFY(QDir().mkpath(folder));
    QString target = folder + QStringLiteral("/clock.json");
    QVERIFY(writeAll(target, GoodFile));
    QVERIFY(table->openFile(target));
    clickRow(*table, 0);
    QTest::mouseClick(ledButton(fixture.form, 0), Qt::LeftButton);
    QTest::mouseClick(namedChild<QPushButton>(table, "storeButton"), Qt::LeftButton);
    QVERIFY(table->isWindowModified());

    struct rlimit oldLimit {
    };
    QVERIFY(getrlimit(RLIMIT_FSIZE, &oldLimit) == 0);
    void (*oldHandler)(int) = SIG_DFL;
    if (how == u"size limit") {
        // Writing past the limit then fails with EFBIG instead of raising SIGXFSZ.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = oldLimit;
        small.rlim_cur = 32;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    } else if (how == u"read-only folder") {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (how == u"folder in place") {
        target = folder + QStringLiteral("/taken.json");
        QVERIFY(QDir().mkpath(target));
    } else {
        target = target + QStringLiteral("/clock.json"); // clock.json is a file
    }
    const QByteArray oldBytes = readAll(target);

    QString shown;
    auto answered = answerNextModal<QMessageBox>([&](QMessageBox *box) {
        shown = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    const bool saved = table->saveTo(target);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    if (how == u"size limit")
        std::signal(SIGXFSZ, oldHandler);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(!saved);
    QVERIFY(*answered);
    QVERIFY2(shown.startsWith(target + QStringLiteral(": cannot be saved: ")), qPrintable(shown));
    QVERIFY(shown.size() > (target + QStringLiteral(": cannot be saved: ")).size()); // says why
    QCOMPARE(readAll(target), oldBytes); // byte for byte (or still no file at all)
    // Nothing left behind in the folder, and the table still has its changes to save.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"clock.json"});
    QVERIFY(table->isWindowModified());
    QCOMPARE(table->fileName(), QFileInfo(folder + "/clock.json").absoluteFilePath());
}

void tst_CharacterTable::closingWithUnsavedChanges_data()
{
    QTest::addColumn<bool>("closeMainWindow");
    QTest::addColumn<int>("answer");
    for (const bool main : {false, true}) {
        const char *window = main ? "main window" : "table window";
        QTest::addRow("%s, Save", window) << main << int(QMessageBox::Save);
        QTest::addRow("%s, Discard", window) << main << int(QMessageBox::Discard);
        QTest::addRow("%s, Cancel", window) << main << int(QMessageBox::Cancel);
    }
}

void tst_CharacterTable::closingWithUnsavedChanges()
{
    QFETCH(bool, closeMainWindow);
    QFETCH(int, answer);

    Fixture fixture;
    QPointer<CharacterTableWindow> table = openTable(fixture.form);
    QVERIFY(table);
    const QString path = fixture.path("font.json");
    QVERIFY(writeAll(path, GoodFile));
    QVERIFY(table->openFile(path));

    // With nothing changed, closing asks nothing.
    QVERIFY(table->close());
    QVERIFY(QTest::qWaitFor([&] { return !table; }));
    table = openTable(fixture.form);
    QVERIFY(table && table->openFile(path));

    clickRow(*table, 0);
    QTest::mouseClick(ledButton(fixture.form, 0), Qt::LeftButton);
    QTest::mouseClick(namedChild<QPushButton>(table, "storeButton"), Qt::LeftButton);
    const Font edited = table->characterFont();

    QString question;
    auto answered = answerNextModal<QMessageBox>([&](QMessageBox *box) {
        question = box->text() + u' ' + box->informativeText();
        QTest::mouseClick(box->button(QMessageBox::StandardButton(answer)), Qt::LeftButton);
    });
    // QWidget::close() is what a close request from the window manager runs.
    const bool closed = closeMainWindow ? fixture.form.close() : table->close();
    QVERIFY(*answered);
    QCOMPARE(question,
             QStringLiteral("The character table has changes that are not saved. Save them?"));

    const bool cancelled = answer == QMessageBox::Cancel;
    QCOMPARE(closed, !cancelled);
    QCOMPARE(fixture.form.isVisible(), !(closeMainWindow && !cancelled));
    if (cancelled) {
        QVERIFY(table && table->isVisible());
        QVERIFY(table->isWindowModified());
        QVERIFY(sameFont(table->characterFont(), edited));
    } else {
        QVERIFY(QTest::qWaitFor([&] { return !table; }));
    }
    const Result<Font> onDisk = readFontFile(path.toStdString());
    QVERIFY(onDisk.ok());
    QCOMPARE(sameFont(*onDisk, edited), answer == QMessageBox::Save);
    if (answer != QMessageBox::Save)
        QCOMPARE(readAll(path), GoodFile);
}

QTEST_MAIN(tst_CharacterTable)
#include "tst_character_table.moc"
