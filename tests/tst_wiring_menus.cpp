// SPDX-License-Identifier: MIT
// The digit's menu entries for the user's board: the saved wiring named in each, and what
// they copy, against the model's generator.
#include "bit_button.h"
#include "code_generator.h"
#include "form1.h"
#include "menu_probe.h"
#include "named_child.h"
#include "radio_click.h"
#include "try_verify.h"
#include "window_controls.h"
#include "wiring_dialog.h"
#include "wiring_settings.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Drives the main window's digit context menu through the board entries that name and copy the
// saved wiring, checking each copy against CodeTable and generateCode for the same wiring. Each
// test gives a Form1 its own WiringSettings file in a temporary folder through makeForm, sets the
// digit by clicking segment buttons, then opens a menu with createContextMenu or Shift+F10 and
// triggers entries, reading the result off the clipboard. One case builds a second window on the
// same file to act as a restart, one records warnings to show the settings are read only when the
// digit menu first asks, and one compares a copied table with the program's command-line output.
class tst_WiringMenus : public QObject
{
    Q_OBJECT

private slots:
    void boardEntriesFollowTheSavedWiring_data();
    void boardEntriesFollowTheSavedWiring();
    void wiringEntryOpensTheDialog();
    void keyboardAloneFromWiringToTableAcrossARestart();
    void settingsAreReadWhenTheDigitsMenuFirstAsks();
    void tableIsWhatTheCommandLineWrites_data();
    void tableIsWhatTheCommandLineWrites();
};

namespace
{

// Passed to createContextMenu to get the digit's menu; where a readout's menu is wanted, the
// centre of a readout label is passed instead.
const QPoint DigitPanel(20, 20); // the digit's panel, clear of its buttons

// Callers pass only bit orders that parse, since the parse result is dereferenced directly; the
// bool picks the polarity so data rows can carry a plain flag.
Wiring parsed(const QString &bitOrder, bool cathode)
{
    return *Wiring::parse(bitOrder.toStdString(),
                          cathode ? Polarity::CommonCathode : Polarity::CommonAnode);
}

// A window whose wiring settings live in dir, saved as given first.
bool makeForm(Form1 &form, const QString &path, const std::optional<Wiring> &saved)
{
    // save() returns an empty string on success and a message otherwise, so any message fails the
    // setup; with no wiring given nothing is written and the window's own wiring applies.
    auto settings = std::make_unique<WiringSettings>(path);
    if (saved && !settings->save(*saved).isEmpty())
        return false;
    // The settings go to the window before it is shown, so every menu opened afterwards works from
    // this file.
    form.setWiringSettings(std::move(settings));
    form.show();
    // False if the window is never exposed within the wait, which each caller's QVERIFY reports.
    return QTest::qWaitForWindowExposed(&form);
}

using menus::actionTexts;
using menus::findAction;

QString clipboardAfter(QAction *action)
{
    // The sentinel is set first so that an entry that copies nothing shows as "clipboard
    // untouched" rather than as text left by an earlier copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard untouched"));
    // A missing entry yields a readable string for QCOMPARE to print instead of a null
    // dereference.
    if (!action)
        return QStringLiteral("no such entry");
    action->trigger();
    return QGuiApplication::clipboard()->text();
}

// "1" with its point dark: every segment but b and c clicked dark.
void showOneWithoutPoint(Form1 &form)
{
    // In the window's anode order dp g f e d c b a a dark segment is 1, so with only the two
    // segments of "1" left lit the readout reads 11111001, that is 0xF9.
    for (int segment : {0, 3, 4, 5, 6, 7})
        QTest::mouseClick(ledButton(form, segment), Qt::LeftButton);
}

QString table(const Wiring &wiring, CodeFormat format)
{
    // The reference for the sixteen glyphs of the built-in font under the given wiring, which a
    // menu copy must match exactly.
    const Result<CodeTable> codes = CodeTable::make(Font::builtIn(), "0123456789AbCdEF", wiring);
    // A failed table gives an empty string, so the comparison against the copy fails instead of
    // the test aborting.
    return codes ? QString::fromStdString(generateCode(*codes, format)) : QString();
}

QMenu *openPopup()
{
    // Menus opened from the keyboard are found as the active popup; null when none is open or the
    // popup is not a QMenu.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Filled by collectWarnings while it is the installed handler; the test clears it before
// installing.
QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Only warnings count, and those mentioning propagateSizeHints are dropped so the single
    // settings warning can be counted exactly.
    if (type == QtWarningMsg && !text.contains("propagateSizeHints"))
        warnings << text;
}

} // namespace

// Each row gives a saved wiring, the caption the menu must show and two codes worked by hand. For
// the routed anode order c dp a g b f e d, "1" lights only b and c and lit is 0, so the bits read
// 0 1 1 1 0 1 1 1 = 0x77; "0" in the window's anode order leaves only dp and g dark, giving
// 11000000.
void tst_WiringMenus::boardEntriesFollowTheSavedWiring_data()
{
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<bool>("cathode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("codeForOne"); // "1", point dark, worked by hand
    QTest::addColumn<QString>("binaryOfZero");

    QTest::newRow("anode, window's order")
        << "dp,g,f,e,d,c,b,a" << false << "anode, dp g f e d c b a"
        << "0xF9"
        << "11000000";
    QTest::newRow("cathode, window's order")
        << "dp,g,f,e,d,c,b,a" << true << "cathode, dp g f e d c b a"
        << "0x06"
        << "00111111";
    QTest::newRow("cathode, reversed") << "a,b,c,d,e,f,g,dp" << true << "cathode, a b c d e f g dp"
                                       << "0x60"
                                       << "11111100";
    QTest::newRow("anode, routed") << "c,dp,a,g,b,f,e,d" << false << "anode, c dp a g b f e d"
                                   << "0x77"
                                   << "01010000";
}

// Each entry names the saved wiring and copies the model's output for it; the readouts' own
// copies are untouched by it.
void tst_WiringMenus::boardEntriesFollowTheSavedWiring()
{
    QFETCH(QString, bitOrder);
    QFETCH(bool, cathode);
    QFETCH(QString, caption);
    QFETCH(QString, codeForOne);
    QFETCH(QString, binaryOfZero);

    QTemporaryDir dir;
    Form1 form;
    const Wiring wiring = parsed(bitOrder, cathode);
    QVERIFY(makeForm(form, dir.filePath("wiring.conf"), wiring));
    showOneWithoutPoint(form);
    // The readout keeps the window's own anode order whatever wiring is saved, so it shows the
    // same bits in every row.
    QCOMPARE(labelControl(form, 1)->text(), QStringLiteral("11111001"));

    // The menu is handed to the caller, which owns and deletes it.
    std::unique_ptr<QMenu> menu(form.createContextMenu(DigitPanel));
    QVERIFY(menu);
    const QStringList texts = actionTexts(menu.get());
    // The board's entries close the menu, wherever the entries above them end.
    QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("Wiring..."))),
             QStringList({"Wiring...", "Copy code for board (" + caption + ")",
                          "Copy code table (" + caption + ")"}));

    // The board entry copies the hand-worked code for the saved wiring, e.g. 0x06 for cathode in
    // the window's order, where only the bits of b and c are 1.
    QCOMPARE(clipboardAfter(findAction(menu.get(), "Copy code for board (" + caption + ")")),
             codeForOne);
    // The readout's C literal stays in the window's own wiring, 0xF9, in every row.
    QCOMPARE(clipboardAfter(findAction(menu.get(), "Copy as C literal")), QStringLiteral("0xF9"));

    // The table entry carries a submenu of formats rather than copying anything itself.
    QMenu *formats = findAction(menu.get(), "Copy code table (" + caption + ")")->menu();
    QVERIFY(formats);
    QCOMPARE(actionTexts(formats),
             QStringList({"C", "Python", "Verilog", "VHDL", "Text", "AVR C, tables in flash",
                          "Intel HEX", "S-records", "Memory file for $readmemh"}));
    // Pairs each submenu text with the CodeFormat whose generated table that entry must copy.
    const std::pair<QString, CodeFormat> entries[] = {
        {"C", CodeFormat::C},
        {"Python", CodeFormat::Python},
        {"Verilog", CodeFormat::Verilog},
        {"VHDL", CodeFormat::Vhdl},
        {"Text", CodeFormat::Text},
        {"AVR C, tables in flash", CodeFormat::Avr},
        {"Intel HEX", CodeFormat::IntelHex},
        {"S-records", CodeFormat::SRecord},
        {"Memory file for $readmemh", CodeFormat::Memh}};
    for (const auto &[entry, format] : entries) {
        const QString copied = clipboardAfter(findAction(formats, entry));
        QCOMPARE(copied, table(wiring, format));
    }
    // And not just any table: "0" as worked by hand, in the text format.
    QVERIFY(clipboardAfter(findAction(formats, "Text")).contains(binaryOfZero));

    // The digit is read when the entry is chosen: the point lit again.
    QTest::mouseClick(ledButton(form, 7), Qt::LeftButton);
    // The hand-worked code for "1" as a number, read in base 16.
    const int one = codeForOne.toInt(nullptr, 16);
    // The point's bit counts down from bit 7 at the start of the order: dp first gives 1 << 7 =
    // 0x80, while the routed order c,dp,... has dp second and gives 1 << 6 = 0x40.
    const int point = 1 << (7 - bitOrder.split(u',').indexOf("dp"));
    // Lit is 1 under cathode and 0 under anode, so the point bit is set or cleared: routed anode
    // 0x77 & ~0x40 = 0x37, reversed cathode 0x60 | 0x01 = 0x61.
    const int withPoint = cathode ? one | point : one & ~point;
    // The menu is the one made before the click, so the entry must read the digit when triggered;
    // the value is padded to two hex digits and upper-cased, which also makes the prefix 0X, hence
    // the replace back to 0x.
    QCOMPARE(clipboardAfter(findAction(menu.get(), "Copy code for board (" + caption + ")")),
             QStringLiteral("0x%1")
                 .arg(withPoint, 2, 16, QLatin1Char('0'))
                 .toUpper()
                 .replace("0X", "0x"));
}

// "Wiring..." opens the dialog over the window, previewing the digit; what it saves is what
// the next menu names.
void tst_WiringMenus::wiringEntryOpensTheDialog()
{
    QTemporaryDir dir;
    Form1 form;
    // Nothing saved, so the dialog starts from the window's own anode order and previews 0xF9.
    QVERIFY(makeForm(form, dir.filePath("wiring.conf"), std::nullopt));
    showOneWithoutPoint(form);

    std::unique_ptr<QMenu> menu(form.createContextMenu(DigitPanel));
    QAction *wiring = findAction(menu.get(), "Wiring...");
    QVERIFY(wiring);
    wiring->trigger();
    // QPointer turns null when the dialog is deleted, which the check after OK relies on.
    QPointer<WiringDialog> dialog = form.findChild<WiringDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Wiring"));
    QCOMPARE(namedChild<QLineEdit>(dialog, "previewHex")->text(), QStringLiteral("0xF9"));

    // Cathode plus the reversed order makes the preview 0x60, the same code the cathode, reversed
    // row of the first test works out for "1".
    radio::click(namedChild<QRadioButton>(dialog, "cathodeButton"));
    QTest::mouseClick(namedChild<QPushButton>(dialog, "reversedOrderButton"), Qt::LeftButton);
    QCOMPARE(namedChild<QLineEdit>(dialog, "previewHex")->text(), QStringLiteral("0x60"));
    QTest::mouseClick(namedChild<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    LUMBIX_TRY_VERIFY(!dialog); // closed and deleted
    QCOMPARE(labelControl(form, 1)->text(),
             QStringLiteral("11111001")); // the window keeps its wiring

    // A fresh menu, opened over a segment button this time, must name the wiring the dialog just
    // saved.
    menu.reset(form.createContextMenu(ledButton(form, 2)->geometry().center()));
    QVERIFY(findAction(menu.get(), "Copy code for board (cathode, a b c d e f g dp)"));
}

// Done from the keyboard alone: set a common-cathode, reversed wiring, restart, copy the table.
void tst_WiringMenus::keyboardAloneFromWiringToTableAcrossARestart()
{
    QTemporaryDir dir;
    // Both windows use this one file, so the second reads what the first saved, standing in for a
    // restart.
    const QString path = dir.filePath("wiring.conf");
    {
        // Scoped to the block so this window is destroyed before the second one is made.
        Form1 form;
        QVERIFY(makeForm(form, path, std::nullopt));
        // The window is activated and a button focused so the key presses below reach it.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        ledButton(form, 0)->setFocus(Qt::TabFocusReason);
        // Shift+F10 opens the context menu from the keyboard; the popup is then looked up as the
        // active popup widget.
        QTest::keyClick(ledButton(form, 0), Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = openPopup();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_W); // &Wiring...
        QPointer<WiringDialog> dialog = form.findChild<WiringDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The offscreen platform hands activation back to the window the popup came from; a
        // window manager activates the new dialog itself.
        LUMBIX_TRY_VERIFY(!openPopup());
        dialog->activateWindow();
        LUMBIX_TRY_COMPARE(QApplication::activeWindow(), dialog.data());
        QTest::keyClick(dialog, Qt::Key_T, Qt::AltModifier); // Common ca&thode
        LUMBIX_TRY_VERIFY(namedChild<QRadioButton>(dialog, "cathodeButton")->isChecked());
        QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier); // &a b c d e f g dp
        // With the order reversed, bit 7 carries segment a, which the combo for bit 7 must show.
        LUMBIX_TRY_COMPARE(namedChild<QComboBox>(dialog, "segmentOnBit7")->currentText(),
                           QStringLiteral("a"));
        // Return goes to whichever widget holds the focus; the dialog closing and the later table
        // show the choice was accepted and saved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        LUMBIX_TRY_VERIFY(!dialog);
    }

    // No wiring passed, so this window's menu can only name what the first window saved in the
    // file.
    Form1 restarted;
    QVERIFY(makeForm(restarted, path, std::nullopt));
    restarted.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&restarted));
    ledButton(restarted, 6)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ledButton(restarted, 6), Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = openPopup();
    QVERIFY(menu);
    QVERIFY(findAction(menu, "Copy code table (cathode, a b c d e f g dp)"));
    // The sentinel shows whether the format entry copied anything.
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard untouched"));
    QTest::keyClick(menu, Qt::Key_T); // Copy code &table
    QMenu *formats = openPopup();
    QVERIFY(formats);
    // The formats submenu is a popup of its own, distinct from the menu it came from.
    QVERIFY(formats != menu);
    QTest::keyClick(formats, Qt::Key_C); // &C
    const QString header = QGuiApplication::clipboard()->text();
    QCOMPARE(header, table(parsed("a,b,c,d,e,f,g,dp", true), CodeFormat::C));
    QVERIFY(header.contains("0x60")); // "1", worked by hand
}

// Start-up reads nothing; the first digit menu reads the settings once.
void tst_WiringMenus::settingsAreReadWhenTheDigitsMenuFirstAsks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The polarity value is one WiringSettings does not accept, so reading the file gives one
    // warning that names it.
    file.write("[Wiring]\npolarity=sideways\nbits=\"a,b,c,d,e,f,g,dp\"\n");
    file.close();

    // The handler goes in before the window exists so any warning while it is built or shown is
    // caught.
    warnings.clear();
    qInstallMessageHandler(collectWarnings);
    Form1 form;
    // Kept for later: a failed QVERIFY returns at once and would leave the handler installed, so
    // every check waits until it is removed.
    const bool shown = makeForm(form, path, std::nullopt);
    const QStringList atStartUp = warnings;
    // A readout label's menu must not ask for the wiring.
    std::unique_ptr<QMenu> readoutMenu(
        form.createContextMenu(labelControl(form, 2)->geometry().center()));
    const QStringList afterReadoutMenu = warnings;
    // Two digit menus, yet only one warning expected: the settings are read for the first and
    // remembered.
    std::unique_ptr<QMenu> first(form.createContextMenu(DigitPanel));
    std::unique_ptr<QMenu> second(form.createContextMenu(DigitPanel));
    qInstallMessageHandler(nullptr);

    QVERIFY(shown);
    QCOMPARE(atStartUp, QStringList());
    QCOMPARE(afterReadoutMenu, QStringList());
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings[0].contains("sideways"));
    // The bad polarity falls back to the window's own anode wiring, which the caption names.
    QVERIFY(findAction(first.get(), "Copy code for board (anode, dp g f e d c b a)"));
}

// Five formats at both polarities make ten rows; each pairs the command-line name with the submenu
// entry text.
void tst_WiringMenus::tableIsWhatTheCommandLineWrites_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("cathode");

    const std::pair<const char *, const char *> formats[] = {{"c", "C"},
                                                             {"python", "Python"},
                                                             {"verilog", "Verilog"},
                                                             {"vhdl", "VHDL"},
                                                             {"text", "Text"}};
    for (const auto &[format, entry] : formats) {
        for (bool cathode : {false, true})
            QTest::addRow("%s, %s", format, cathode ? "cathode" : "anode")
                << format << entry << cathode;
    }
}

// A table copied from the window pastes the same text a build gets from the command line.
void tst_WiringMenus::tableIsWhatTheCommandLineWrites()
{
    QFETCH(QString, format);
    QFETCH(QString, entry);
    QFETCH(bool, cathode);

    // This routed order moves every segment off its window bit, so both sides must really apply
    // it.
    const QString bitOrder = "c,dp,a,g,b,f,e,d";
    QProcess program;
    // The program writes the table to standard output, given the format, polarity and bit order as
    // options.
    program.start(LUMBIX_PROGRAM, {"--table", "--format", format, cathode ? "--cathode" : "--anode",
                                   "--bits", bitOrder});
    // Fails if the program has not finished within 30 seconds.
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    // Standard output is decoded as UTF-8 to compare with the clipboard text.
    const QString written = QString::fromUtf8(program.readAllStandardOutput());

    QTemporaryDir dir;
    Form1 form;
    // The same wiring is saved for the window, so both sides start from one polarity and order.
    QVERIFY(makeForm(form, dir.filePath("wiring.conf"), parsed(bitOrder, cathode)));
    std::unique_ptr<QMenu> menu(form.createContextMenu(DigitPanel));
    // Spelled as the menu spells it: polarity word, a comma, then the order with spaces, e.g.
    // "anode, c dp a g b f e d".
    const QString caption =
        QStringLiteral("%1, c dp a g b f e d").arg(cathode ? "cathode" : "anode");
    QAction *tableEntry = findAction(menu.get(), "Copy code table (" + caption + ")");
    QVERIFY(tableEntry);
    // The copied table must equal the command line's output exactly.
    QCOMPARE(clipboardAfter(findAction(tableEntry->menu(), entry)), written);
}

// QTEST_MAIN builds a QApplication, which the widgets and clipboard need.
QTEST_MAIN(tst_WiringMenus)
#include "tst_wiring_menus.moc"
