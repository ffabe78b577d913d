// SPDX-License-Identifier: MIT
// Export from the character table: a font with characters of the user's own, written for the
// saved wiring in each format and read back by the real toolchains (gcc, g++, python3,
// iverilog, ghdl), against codes worked out here from the segment letters and bit order.
#include "add_character_dialog.h"
#include "bit_button.h"
#include "character_table_window.h"
#include "code_toolchains.h"
#include "form1.h"
#include "modal_answer.h"
#include "named_child.h"
#include "window_controls.h"
#include "wiring_settings.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class tst_CharacterExport : public QObject
{
    Q_OBJECT

private slots:
    void exportedTableReadsBack_data();
    void exportedTableReadsBack();
    void exportFromTheKeyboardThroughTheFileDialog();
    void keyboardAloneDesignSaveRestartOpenExport();
};

namespace
{

// The user's font: a few built-in characters, one redrawn, and new ones, among them the
// quote and the backslash that every language must carry. 'Z' (Outside) is not in it.
const QByteArray FontFile = R"({"format": "ledlumbix-font", "version": 1, "characters": [
    {"character": "0", "segments": "abcdef"},
    {"character": "7", "segments": "abcf"},
    {"character": "*", "segments": "abfg"},
    {"character": "Y", "segments": "bcdfg"},
    {"character": "\"", "segments": "bf"},
    {"character": "\\", "segments": "cfg"},
    {"character": " ", "segments": ""}]})";

Setup setupFor(const QString &bitOrder, bool cathode)
{
    return {bitOrder,
            cathode,
            {{'0', "abcdef"},
             {'7', "abcf"},
             {'*', "abfg"},
             {'Y', "bcdfg"},
             {'"', "bf"},
             {'\\', "cfg"},
             {' ', ""}}};
}

bool writeFontFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(FontFile) == FontFile.size();
}

// The main window with the wiring saved, and its table opened from the font file.
CharacterTableWindow *openTable(Form1 &form, const QTemporaryDir &dir, const Setup &setup)
{
    auto settings = std::make_unique<WiringSettings>(dir.filePath("wiring.conf"));
    const Result<Wiring> wiring =
        Wiring::parse(setup.bitOrder.toStdString(),
                      setup.cathode ? Polarity::CommonCathode : Polarity::CommonAnode);
    if (!wiring || !settings->save(*wiring).isEmpty())
        return nullptr;
    form.setWiringSettings(std::move(settings));
    form.show();
    std::unique_ptr<QMenu> menu(form.createContextMenu(ledButton(form, 0)->geometry().center()));
    for (QAction *action : menu->actions())
        if (action->text().remove(u'&') == QStringLiteral("Character table..."))
            action->trigger();
    CharacterTableWindow *table = form.characterTable();
    if (!table || !writeFontFile(dir.filePath("mine.json")) ||
        !table->openFile(dir.filePath("mine.json")))
        return nullptr;
    return table;
}

// Every character's code as the program read it back, and "none" or dark outside the font.
QString readBackMismatch(const QByteArray &output, const Setup &setup, bool hardware)
{
    const QMap<int, QString> readBack = readBackCodes(output);
    if (readBack.size() != setup.characters.size() + 1)
        return QStringLiteral("read back %1 lines:\n%2")
            .arg(readBack.size())
            .arg(QString::fromLatin1(output));
    for (const auto &[character, letters] : setup.characters) {
        const QString expected = hex2(expectedCode(setup, letters));
        if (readBack.value(character) != expected)
            return QStringLiteral("'%1' read back as %2, expected %3")
                .arg(QString(QLatin1Char(character)), readBack.value(character), expected);
    }
    const QString outside = hardware ? (setup.cathode ? "00" : "ff") : "none";
    if (readBack.value(Outside) != outside)
        return QStringLiteral("outside the font: %1").arg(readBack.value(Outside));
    return {};
}

// In a file dialog, as a person does: types the folder and Return to go there, then the
// file's name and Return.
template <typename Check> std::unique_ptr<ModalAnswer> typeIntoFileDialog(QString path, Check check)
{
    return answerNextModal<QFileDialog>([path, check](QFileDialog *dialog) {
        check(dialog);
        // A window manager activates a new dialog; the offscreen platform leaves it to us.
        dialog->activateWindow();
        if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
            dialog->reject(); // the test then fails on the file it did not get
            return;
        }
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QFileInfo file(path);
        if (name) {
            name->selectAll();
            QTest::keyClicks(name, file.path() + u'/');
            // A typed path opens a list of completions once the folder is read, in a thread
            // of its own; while it shows, Return only closes it.
            for (int tries = 0; tries < 40 && dialog->directory() != QDir(file.path()); ++tries) {
                QTest::keyClick(name, Qt::Key_Return);
                QTest::qWait(50);
            }
            if (dialog->fileMode() == QFileDialog::ExistingFile) {
                // Picking an existing file: Shift+Tab back to the list of files, type the
                // start of its name there and press Return. (A name typed into the field
                // after a typed path would keep the folders selected on the way.)
                QAbstractItemView *list = nullptr; // the list or the detail view, as shown
                for (const char *view : {"listView", "treeView"}) {
                    auto *candidate = dialog->findChild<QAbstractItemView *>(view);
                    if (candidate && candidate->isVisible())
                        list = candidate;
                }
                for (int tries = 0; tries < 10 && list && QApplication::focusWidget() != list;
                     ++tries)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                if (list && QApplication::focusWidget() == list) {
                    // The folder's files arrive from a thread of their own.
                    if (QTest::qWaitFor(
                            [list] { return list->model()->rowCount(list->rootIndex()) > 0; }))
                        QTest::keyClicks(list, file.fileName());
                    QTest::keyClick(list, Qt::Key_Return);
                }
            } else {
                name->selectAll();
                QTest::keyClicks(name, file.fileName());
                for (int tries = 0; tries < 40 && dialog->isVisible(); ++tries) {
                    QTest::keyClick(name, Qt::Key_Return);
                    QTest::qWait(50);
                }
            }
        }
        if (dialog->isVisible()) // never leave a modal loop behind
            dialog->reject();
    });
}

bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Tab to segment button index of the digit, then Space.
bool pressSegment(Form1 &form, int index)
{
    for (int step = 0; step < 20 && QApplication::focusWidget() != ledButton(form, index); ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() != ledButton(form, index))
        return false;
    QTest::keyClick(ledButton(form, index), Qt::Key_Space);
    return true;
}

// Shift+F10 on a focused segment, then "Character t&able...".
CharacterTableWindow *openTableFromTheKeyboard(Form1 &form)
{
    if (!activate(&form))
        return nullptr;
    ledButton(form, 0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ledButton(form, 0), Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    QTest::keyClick(menu, Qt::Key_A);
    CharacterTableWindow *table = form.characterTable();
    // A window manager activates the new window; the offscreen platform leaves it to us.
    if (!table || !QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }) ||
        !activate(table))
        return nullptr;
    return table;
}

} // namespace

void tst_CharacterExport::exportedTableReadsBack_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<bool>("cathode");
    for (const char *language : {"c", "c++", "python", "verilog", "vhdl", "text"}) {
        QTest::addRow("%s, common cathode board", language)
            << language << "dp,g,f,e,d,c,b,a" << true;
        QTest::addRow("%s, anode, routed", language) << language << "c,dp,d,e,g,f,a,b" << false;
    }
}

void tst_CharacterExport::exportedTableReadsBack()
{
    QFETCH(QString, language);
    QFETCH(QString, bitOrder);
    QFETCH(bool, cathode);
    const Setup setup = setupFor(bitOrder, cathode);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Form1 form;
    CharacterTableWindow *table = openTable(form, dir, setup);
    QVERIFY(table);

    const bool c = language == u"c" || language == u"c++";
    const CodeFormat format = c                        ? CodeFormat::C
                              : language == u"python"  ? CodeFormat::Python
                              : language == u"verilog" ? CodeFormat::Verilog
                              : language == u"vhdl"    ? CodeFormat::Vhdl
                                                       : CodeFormat::Text;
    const QString suffix = c                        ? "h"
                           : language == u"python"  ? "py"
                           : language == u"verilog" ? "v"
                           : language == u"vhdl"    ? "vhd"
                                                    : "txt";
    const QString path = dir.filePath("seven_segment_codes." + suffix);
    QVERIFY(table->exportTo(path, format));

    if (language == u"text") {
        // For people: the character, the bits and the hex byte. '*' is a b f g, worked by hand:
        // cathode dp..a lights bits 6 5 1 0; routed anode darkens bits 3 2 1 0 (g f a b).
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const QByteArray star = cathode ? "'*'  01100011  63\n" : "'*'  11110000  F0\n";
        QVERIFY2(text.contains(star), text.constData());
        QCOMPARE(text.count('\n'), 3 + setup.characters.size());
        return;
    }

    QByteArray output;
    QString failure;
    QVERIFY2(runThroughToolchain(language, dir.path(), setup, output, failure),
             qPrintable(failure));
    const QString mismatch = readBackMismatch(output, setup, !c && language != u"python");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Ctrl+E, a file type and a name typed without its suffix, Return: the file gets the type's
// suffix and the type's language.
void tst_CharacterExport::exportFromTheKeyboardThroughTheFileDialog()
{
    const Setup setup = setupFor("dp,g,f,e,d,c,b,a", true);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Form1 form;
    CharacterTableWindow *table = openTable(form, dir, setup);
    QVERIFY(table);
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));

    QStringList filters;
    auto answered = answerNextModal<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        dialog->selectNameFilter(QStringLiteral("Python module (*.py)"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("seven_segment_codes"));
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) // never leave a modal loop behind
            dialog->reject();
    });
    QTest::keyClick(table, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(*answered);
    QCOMPARE(filters,
             QStringList({"C header (*.h)", "Python module (*.py)", "Verilog module (*.v)",
                          "VHDL entity (*.vhd)", "Text table (*.txt)",
                          "AVR C header, tables in flash (*.h)", "Intel HEX ROM image (*.hex)",
                          "Motorola S-record ROM image (*.srec)", "$readmemh ROM image (*.memh)",
                          "Raw ROM image (*.bin)", "SVG picture (*.svg)", "PNG picture (*.png)"}));
    QVERIFY(QFile::exists(dir.filePath("seven_segment_codes.py")));

    QByteArray output;
    QString failure;
    QVERIFY2(runPython(dir.path(), setup, output, failure), qPrintable(failure));
    const QString mismatch = readBackMismatch(output, setup, false);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// The whole errand from the keyboard: three glyphs designed on the digit and added, the font
// saved, the program restarted, the font opened and exported as a C header for a
// common-cathode board, which gcc compiles and runs.
void tst_CharacterExport::keyboardAloneDesignSaveRestartOpenExport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wiringFile = dir.filePath("wiring.conf");
    QVERIFY(WiringSettings(wiringFile)
                .save(*Wiring::parse("dp,g,f,e,d,c,b,a", Polarity::CommonCathode))
                .isEmpty());
    // From the digit's reset state, every segment lit: the segments each glyph toggles.
    const QList<QPair<char, QList<int>>> designs{
        {'*', {2, 3, 4}},    // a b f g, a degree mark
        {'Y', {0, 2, 3}},    // b c d f g
        {'#', {0, 1, 2, 5}}, // a d g
    };
    {
        Form1 form;
        form.setWiringSettings(std::make_unique<WiringSettings>(wiringFile));
        form.show();
        CharacterTableWindow *table = openTableFromTheKeyboard(form);
        QVERIFY(table);
        for (const auto &[character, toggles] : designs) {
            QVERIFY(activate(&form));
            for (int segment : toggles)
                QVERIFY(pressSegment(form, segment));
            QVERIFY(activate(table));
            auto added = answerNextModal<AddCharacterDialog>([c = character](auto *dialog) {
                QTest::keyClicks(namedChild<QLineEdit>(dialog, "entry"), QString(QLatin1Char(c)));
                QTest::keyClick(namedChild<QLineEdit>(dialog, "entry"), Qt::Key_Return);
            });
            QTest::keyClick(table, Qt::Key_Insert);
            QVERIFY(*added);
        }
        QVERIFY(activate(table));
        auto saved = typeIntoFileDialog(dir.filePath("clock"), [](QFileDialog *) {});
        QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier); // no file yet: Save As
        QVERIFY(*saved);
        QCOMPARE(table->fileName(), dir.filePath("clock.json"));
        QVERIFY(!table->isWindowModified());
    }

    Form1 restarted;
    restarted.setWiringSettings(std::make_unique<WiringSettings>(wiringFile));
    restarted.show();
    CharacterTableWindow *table = openTableFromTheKeyboard(restarted);
    QVERIFY(table);
    auto opened = typeIntoFileDialog(dir.filePath("clock.json"), [](QFileDialog *) {});
    QTest::keyClick(table, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(*opened);
    QCOMPARE(QString::fromStdString(table->characterFont().characterList()),
             QString::fromStdString(Font::builtIn().characterList() + "*Y#"));

    QVERIFY(activate(table));
    QString filter;
    auto exported =
        typeIntoFileDialog(dir.filePath("seven_segment_codes"),
                           [&](QFileDialog *dialog) { filter = dialog->selectedNameFilter(); });
    QTest::keyClick(table, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(*exported);
    QCOMPARE(filter, QStringLiteral("C header (*.h)")); // the first choice
    QVERIFY(QFile::exists(dir.filePath("seven_segment_codes.h")));

    Setup setup{"dp,g,f,e,d,c,b,a", true, {}};
    for (const SegmentCharacter &entry : Font::builtIn().characters())
        setup.characters.append({entry.character, lettersOf(entry.segments)});
    setup.characters.append({{'*', "abfg"}, {'Y', "bcdfg"}, {'#', "adg"}});
    QByteArray output;
    QString failure;
    QVERIFY2(buildAndRunC(dir.path(), false, output, failure), qPrintable(failure));
    const QString mismatch = readBackMismatch(output, setup, false);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

QTEST_MAIN(tst_CharacterExport)
#include "tst_character_export.moc"
