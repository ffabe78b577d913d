// SPDX-License-Identifier: MIT
// The Wiring dialog, driven through its widgets with keys and clicks.
#include "board_chooser.h"
#include "named_child.h"
#include "radio_click.h"
#include "settings_faults.h"
#include "try_verify.h"
#include "wiring_dialog.h"
#include "wiring_settings.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Each private slot is one test that QTEST_MAIN runs in the order declared, and a slot ending in
// _data fills the rows for the test of the same name. Every test builds its own WiringSettings on
// a file in a fresh QTemporaryDir, so no test sees another's saved wiring.
class tst_WiringDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsTheSavedWiring();
    void keyboardAloneSetsAndSavesAWiring();
    void everyControlIsNamedAndOnTheTabChain();
    void presetButtonsSetTheUsualOrders();
    void doubledSegmentDisablesOk_data();
    void doubledSegmentDisablesOk();
    void cancelLeavesTheSavedWiringAlone();
    void preview_data();
    void preview();
    void unsavableWiringIsReportedInTheDialog_data();
    void unsavableWiringIsReportedInTheDialog();
    void damagedOrUnwritableFileIsSaid_data();
    void damagedOrUnwritableFileIsSaid();
    void aLongPathStaysWithinTheScreen();
};

namespace
{

// The result of Wiring::parse is dereferenced as it comes, so bitOrder must be one it accepts:
// every call here passes eight comma-separated names, bit 7 first. A true cathode picks
// Polarity::CommonCathode and false picks CommonAnode.
Wiring parsed(const QString &bitOrder, bool cathode)
{
    return *Wiring::parse(bitOrder.toStdString(),
                          cathode ? Polarity::CommonCathode : Polarity::CommonAnode);
}

// Two wirings count as the same when both polarity and bit order match. The tests use this both on
// a live WiringSettings and on one built anew from the same path.
bool sameWiring(const Wiring &a, const Wiring &b)
{
    return a.polarity() == b.polarity() && a.bitOrder() == b.bitOrder();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so a missing file reads the same as an
    // empty one. The cancel test compares these bytes before and after the dialog.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the eight boxes show, bit 7 first: "point g f e d c b a".
QString shownOrder(const WiringDialog &dialog)
{
    QStringList names;
    // The bits are visited from 7 down to 0, so the first word is bit 7 and the last is bit 0.
    // Each word is the box's shown text, which means "point" and not "dp".
    for (int bit = 7; bit >= 0; --bit)
        names
            << namedChild<QComboBox>(dialog, "segmentOnBit" + QString::number(bit))->currentText();
    return names.join(u' ');
}

QPushButton *okButton(const WiringDialog &dialog)
{
    // Both buttons come from the button box named "buttons". The tests click them or read their
    // enabled state and text, which is how they see OK blocked or Cancel turned into Close.
    return namedChild<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
}

QPushButton *cancelButton(const WiringDialog &dialog)
{
    return namedChild<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Cancel);
}

// The keyboard helpers send Alt+digit to the dialog and then read QApplication::focusWidget(),
// which only works once the dialog is the active window. The result is false if it never becomes
// active, and every caller wraps it in QVERIFY.
bool showAndActivate(WiringDialog &dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// As a user does it: Alt+digit to the bit's box, then the segment's first letter ("p" for
// the point).
void chooseByKeys(WiringDialog &dialog, int bit, char letter)
{
    // Qt's digit key codes follow one another, so Key_0 + bit is the key for that digit. bit must
    // lie between 0 and 7.
    QTest::keyClick(&dialog, Qt::Key(Qt::Key_0 + bit), Qt::AltModifier);
    QComboBox *box = namedChild<QComboBox>(dialog, "segmentOnBit" + QString::number(bit));
    // A failing QCOMPARE only returns from this helper, not from the test. That is why callers
    // check QTest::currentTestFailed() afterwards.
    QCOMPARE(QApplication::focusWidget(), box);
    // A letter typed into a non-editable combo box selects the first item whose text starts with
    // it. For example, 'p' selects "point".
    QTest::keyClick(box, letter);
}

// The same with arrow keys: a second letter typed at once into the same box would add to
// the first in its search.
void chooseByArrows(WiringDialog &dialog, int bit, int item)
{
    QTest::keyClick(&dialog, Qt::Key(Qt::Key_0 + bit), Qt::AltModifier);
    QComboBox *box = namedChild<QComboBox>(dialog, "segmentOnBit" + QString::number(bit));
    QCOMPARE(QApplication::focusWidget(), box);
    // Home goes to the first item, and then item presses of Down select index item. item is
    // therefore the box's currentIndex, as saved by the doubled-segment test.
    QTest::keyClick(box, Qt::Key_Home);
    for (int step = 0; step < item; ++step)
        QTest::keyClick(box, Qt::Key_Down);
}

// The whole order by keys, bit 7 first; "c,dp,a,..." as the command line spells it.
void chooseOrderByKeys(WiringDialog &dialog, const QString &bitOrder)
{
    // Exactly eight names are needed; index 0 is bit 7, so "c,dp,a,..." puts c on bit 7, the point
    // on bit 6 and a on bit 5.
    const QStringList names = bitOrder.split(u',');
    QCOMPARE(names.size(), 8);
    for (int index = 0; index < 8; ++index) {
        // "dp" is typed as 'p' to match the box's "point". Every other name is typed as its first
        // letter.
        chooseByKeys(dialog, 7 - index, names[index] == "dp" ? 'p' : names[index][0].toLatin1());
        // The loop stops at the first box whose focus check failed, so that no more keys go to the
        // wrong widget.
        if (QTest::currentTestFailed())
            return;
    }
}

SegmentSet segmentsOf(const QString &letters)
{
    // 'p' becomes the point; any other letter becomes Segment(letter - 'a'), so 'a' is 0 and 'c'
    // is 2. An empty string gives an empty set, as the "none" preview row uses.
    SegmentSet set;
    for (QChar letter : letters)
        set.insert(letter == u'p' ? Segment::Point : Segment(letter.toLatin1() - 'a'));
    return set;
}

} // namespace

void tst_WiringDialog::showsTheSavedWiring()
{
    QTemporaryDir dir;
    WiringSettings settings(dir.filePath("wiring.conf"));
    // An empty string from save is what every test here takes as a successful save.
    QCOMPARE(settings.save(parsed("c,dp,a,g,b,f,e,d", true)), QString());

    // The second argument is the set of lit segments the preview encodes, which is empty here.
    WiringDialog dialog(settings, SegmentSet());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wiring"));
    QVERIFY(namedChild<QRadioButton>(dialog, "cathodeButton")->isChecked());
    QVERIFY(!namedChild<QRadioButton>(dialog, "anodeButton")->isChecked());
    // The saved "dp" on bit 6 shows as "point" in the second box.
    QCOMPARE(shownOrder(dialog), QStringLiteral("c point a g b f e d"));
    QVERIFY(okButton(dialog)->isEnabled());
    // A readable saved file leaves the message label hidden. The damaged-file test expects it
    // visible instead.
    QVERIFY(namedChild<QLabel>(dialog, "message")->isHidden());
}

// Common cathode, reversed, then two bits swapped, all from the keyboard; Enter saves it.
void tst_WiringDialog::keyboardAloneSetsAndSavesAWiring()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    WiringSettings settings(path);
    WiringDialog dialog(settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));

    // A mnemonic clicks its button a moment later, as a click animates.
    QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier); // Common ca&thode
    LUMBIX_TRY_VERIFY(namedChild<QRadioButton>(dialog, "cathodeButton")->isChecked());
    // Alt+A picks the preset that puts a on bit 7 through the point on bit 0. Like Alt+T, its
    // click comes a moment later, hence the retrying comparison.
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier); // &a b c d e f g dp
    LUMBIX_TRY_COMPARE(shownOrder(dialog), QStringLiteral("a b c d e f g point"));
    // With a already on bit 7 and b on bit 6, choosing b for bit 7 doubles b and blocks OK.
    // Choosing a for bit 6 then gives b a c d e f g point, the expected order below.
    chooseByKeys(dialog, 7, 'b'); // b on two bits for a moment
    QVERIFY(!okButton(dialog)->isEnabled());
    chooseByKeys(dialog, 6, 'a');
    QVERIFY(okButton(dialog)->isEnabled());
    // Return goes to the focused combo box; that the dialog ends up Accepted shows the box passes
    // it on to OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    const Wiring expected = parsed("b,a,c,d,e,f,g,dp", true);
    QVERIFY(sameWiring(settings.wiring(), expected));
    // A second WiringSettings on the same path reads only the file, so this proves the wiring was
    // written and not merely held in memory.
    QVERIFY(sameWiring(WiringSettings(path).wiring(), expected)); // as a restart reads it
}

// Tab reaches every control once, and a screen reader has a name for each.
void tst_WiringDialog::everyControlIsNamedAndOnTheTabChain()
{
    QTemporaryDir dir;
    WiringSettings settings(dir.filePath("wiring.conf"));
    WiringDialog dialog(settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));

    // The cathode button is left out of the Tab chain, which holds one stop for the polarity. It
    // is added back only for the name check below.
    QList<QWidget *> expected{namedChild<QRadioButton>(dialog, "anodeButton")};
    for (int bit = 7; bit >= 0; --bit)
        expected << namedChild<QComboBox>(dialog, "segmentOnBit" + QString::number(bit));
    expected << namedChild<QPushButton>(dialog, "windowOrderButton")
             << namedChild<QPushButton>(dialog, "reversedOrderButton")
             << namedChild<QComboBox>(dialog, "boardBox")
             << namedChild<QComboBox>(dialog, "orientationBox")
             << namedChild<QLineEdit>(dialog, "previewBinary")
             << namedChild<QLineEdit>(dialog, "previewHex") << okButton(dialog)
             << cancelButton(dialog);

    // Focus starts on the anode button. Each turn records the focused widget and then presses Tab,
    // for as many turns as there are expected stops.
    namedChild<QRadioButton>(dialog, "anodeButton")->setFocus(Qt::TabFocusReason);
    QList<QWidget *> reached;
    for (int step = 0; step < expected.size(); ++step) {
        reached << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached, expected);
    // After a full round of presses, focus must have wrapped back to the first stop, with no
    // hidden extra stops in between.
    QCOMPARE(QApplication::focusWidget(),
             namedChild<QRadioButton>(dialog, "anodeButton")); // and round again

    for (QWidget *control :
         expected + QList<QWidget *>{namedChild<QRadioButton>(dialog, "cathodeButton")}) {
        // Every control must have an accessibility interface with a non-empty name. On failure the
        // message gives the control's class name.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                 control->metaObject()->className());
    }
    // What a box is for also comes from the label beside it.
    const auto labels =
        QAccessible::queryAccessibleInterface(namedChild<QComboBox>(dialog, "segmentOnBit3"))
            ->relations(QAccessible::Label);
    QStringList labelNames;
    for (const auto &label : labels)
        labelNames << label.first->text(QAccessible::Name);
    QVERIFY2(labelNames.contains(QStringLiteral("Bit 3")), qPrintable(labelNames.join(", ")));
}

// The presets change the order only; the polarity stays as chosen.
void tst_WiringDialog::presetButtonsSetTheUsualOrders()
{
    QTemporaryDir dir;
    WiringSettings settings(dir.filePath("wiring.conf"));
    QCOMPARE(settings.save(parsed("c,dp,a,g,b,f,e,d", true)), QString());
    WiringDialog dialog(settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));

    // Reversed puts a on bit 7, and the window order puts the point on bit 7. Neither preset
    // touches the checked polarity button, which is checked after each click.
    QTest::mouseClick(namedChild<QPushButton>(dialog, "reversedOrderButton"), Qt::LeftButton);
    QCOMPARE(shownOrder(dialog), QStringLiteral("a b c d e f g point"));
    QVERIFY(namedChild<QRadioButton>(dialog, "cathodeButton")->isChecked());
    QTest::mouseClick(namedChild<QPushButton>(dialog, "windowOrderButton"), Qt::LeftButton);
    QCOMPARE(shownOrder(dialog), QStringLiteral("point g f e d c b a"));
    QVERIFY(namedChild<QRadioButton>(dialog, "cathodeButton")->isChecked());
    // With anode chosen, the reversed preset still keeps the polarity, which shows the presets
    // never set it in either direction.
    radio::click(namedChild<QRadioButton>(dialog, "anodeButton"));
    QTest::mouseClick(namedChild<QPushButton>(dialog, "reversedOrderButton"), Qt::LeftButton);
    QVERIFY(namedChild<QRadioButton>(dialog, "anodeButton")->isChecked());
    QCOMPARE(shownOrder(dialog), QStringLiteral("a b c d e f g point"));
}

void tst_WiringDialog::doubledSegmentDisablesOk_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("expectedMessage");

    // From the window's own order, point g f e d c b a.
    QTest::newRow("b on bit 0") << 0 << 'b'
                                << "Segment b is on bits 1 and 0. Give each segment a bit of its "
                                   "own.";
    QTest::newRow("a on bit 7") << 7 << 'a'
                                << "Segment a is on bits 7 and 0. Give each segment a bit of its "
                                   "own.";
    QTest::newRow("point on bit 3") << 3 << 'p'
                                    << "The point is on bits 7 and 3. Give each segment a bit of "
                                       "its own.";
}

// OK stays disabled and Enter does nothing until the segment has one bit again.
void tst_WiringDialog::doubledSegmentDisablesOk()
{
    QFETCH(int, bit);
    QFETCH(char, letter);
    QFETCH(QString, expectedMessage);

    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    WiringSettings settings(path);
    WiringDialog dialog(settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));
    // The box's index before the change is kept so that chooseByArrows can put the segment back on
    // the same item.
    const int before =
        namedChild<QComboBox>(dialog, "segmentOnBit" + QString::number(bit))->currentIndex();

    chooseByKeys(dialog, bit, letter);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!okButton(dialog)->isEnabled());
    QVERIFY(namedChild<QLabel>(dialog, "message")->isVisible());
    QCOMPARE(namedChild<QLabel>(dialog, "message")->text(), expectedMessage);
    // While a segment is doubled the wiring cannot encode a digit, so the hex preview shows "-".
    QCOMPARE(namedChild<QLineEdit>(dialog, "previewHex")->text(), QStringLiteral("-"));
    // Neither Return nor a click on the disabled OK may accept the dialog. The file must then
    // still not exist.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(path));

    chooseByArrows(dialog, bit, before);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(okButton(dialog)->isEnabled());
    QVERIFY(namedChild<QLabel>(dialog, "message")->isHidden());
    // Going back to the old item restores the full window order and hides the message again.
    QCOMPARE(shownOrder(dialog), QStringLiteral("point g f e d c b a"));
}

void tst_WiringDialog::cancelLeavesTheSavedWiringAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wiring.conf");
    WiringSettings settings(path);
    // The saved wiring is common anode, so clicking cathode and the reversed preset below change
    // both polarity and order.
    const Wiring saved = parsed("c,dp,a,g,b,f,e,d", false);
    QCOMPARE(settings.save(saved), QString());
    const QByteArray file = readAll(path);

    // The same round runs once with the Cancel button and once with Escape, each on a fresh
    // dialog. Both must leave the settings and the file's bytes exactly as saved.
    for (bool byEscape : {false, true}) {
        WiringDialog dialog(settings, SegmentSet());
        QVERIFY(showAndActivate(dialog));
        radio::click(namedChild<QRadioButton>(dialog, "cathodeButton"));
        QTest::mouseClick(namedChild<QPushButton>(dialog, "reversedOrderButton"), Qt::LeftButton);
        if (byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QVERIFY(sameWiring(settings.wiring(), saved));
        QCOMPARE(readAll(path), file);
    }
}

void tst_WiringDialog::preview_data()
{
    QTest::addColumn<QString>("lit"); // segment letters, "p" the point
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<bool>("cathode");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("hex");

    // Each order lists bit 7 first; the window order puts the point on bit 7 and a on bit 0. The
    // binary string is written bit 7 first as well.
    const QString window = "dp,g,f,e,d,c,b,a";
    const QString reversed = "a,b,c,d,e,f,g,dp";
    const QString routed = "c,dp,a,g,b,f,e,d";
    // Worked by hand: a lit segment's bit is 0 on an anode, 1 on a cathode.
    QTest::newRow("0, anode, window") << "abcdef" << window << false << "11000000"
                                      << "0xC0";
    QTest::newRow("0, cathode, window") << "abcdef" << window << true << "00111111"
                                        << "0x3F";
    QTest::newRow("0, cathode, reversed") << "abcdef" << reversed << true << "11111100"
                                          << "0xFC";
    QTest::newRow("1, anode, window") << "bc" << window << false << "11111001"
                                      << "0xF9";
    QTest::newRow("1, cathode, reversed") << "bc" << reversed << true << "01100000"
                                          << "0x60";
    // On the routed order for "1", only c on bit 7 and b on bit 3 are lit, so they are 0 on an
    // anode: 01110111 = 0x77.
    QTest::newRow("1, anode, routed") << "bc" << routed << false << "01110111"
                                      << "0x77";
    QTest::newRow("F, anode, window") << "aefg" << window << false << "10001110"
                                      << "0x8E";
    QTest::newRow("F and point, cathode, routed") << "aefgp" << routed << true << "01110110"
                                                  << "0x76";
    QTest::newRow("point, cathode, reversed") << "p" << reversed << true << "00000001"
                                              << "0x01";
    QTest::newRow("all, anode, routed") << "abcdefgp" << routed << false << "00000000"
                                        << "0x00";
    QTest::newRow("all, cathode, routed") << "abcdefgp" << routed << true << "11111111"
                                          << "0xFF";
    // No lit segment on an anode leaves every bit 1.
    QTest::newRow("none, anode, window") << "" << window << false << "11111111"
                                         << "0xFF";
}

// The digit's pattern as the wiring chosen in the dialog (by clicks and keys) encodes it.
void tst_WiringDialog::preview()
{
    QFETCH(QString, lit);
    QFETCH(QString, bitOrder);
    QFETCH(bool, cathode);
    QFETCH(QString, binary);
    QFETCH(QString, hex);

    QTemporaryDir dir;
    WiringSettings settings(dir.filePath("wiring.conf"));
    WiringDialog dialog(settings, segmentsOf(lit));
    QVERIFY(showAndActivate(dialog));
    // Polarity is set first and then every box is set by keys, so the preview reflects both.
    radio::click(cathode ? namedChild<QRadioButton>(dialog, "cathodeButton")
                         : namedChild<QRadioButton>(dialog, "anodeButton"));
    chooseOrderByKeys(dialog, bitOrder);
    QVERIFY(!QTest::currentTestFailed());
    // The expected shown text comes from a copy of bitOrder with "dp" written as "point" and
    // commas as spaces; the copy is needed because replace changes the string it is called on.
    QCOMPARE(shownOrder(dialog), QString(bitOrder).replace("dp", "point").replace(u',', u' '));
    QCOMPARE(namedChild<QLineEdit>(dialog, "previewBinary")->text(), binary);
    QCOMPARE(namedChild<QLineEdit>(dialog, "previewHex")->text(), hex);
}

void tst_WiringDialog::unsavableWiringIsReportedInTheDialog_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("folder is a file") << "file";
}

// The dialog stays open with the message; the wiring holds for this run, so Cancel becomes
// Close.
void tst_WiringDialog::unsavableWiringIsReportedInTheDialog()
{
    QFETCH(QString, place);

    QTemporaryDir dir;
    QString path;
    const QString locked = dir.filePath("locked");
    // The read-only row gives the folder read and search permission only, so a file cannot be
    // created in it.
    if (place == "read-only") {
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        path = locked + "/wiring.conf";
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        // If a write still succeeds, as it does for root, the folder's write permission is
        // restored before skipping so that the temporary directory can be removed.
        QFile probe(path);
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running as root, which writes into a read-only folder anyway; the other row "
                  "fails the save for root too");
        }
    } else {
        // A plain file sits where the folder should be, so a path beneath it can never be created.
        QFile file(dir.filePath("not-a-folder"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = dir.filePath("not-a-folder/wiring.conf");
    }

    WiringSettings settings(path);
    WiringDialog dialog(settings, SegmentSet::fromLetters("bc"));
    QVERIFY(showAndActivate(dialog));
    radio::click(namedChild<QRadioButton>(dialog, "cathodeButton"));
    QTest::mouseClick(namedChild<QPushButton>(dialog, "reversedOrderButton"), Qt::LeftButton);
    // The polarity and order are set before OK is clicked, and the save then fails.
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);

    QVERIFY(dialog.isVisible());
    QVERIFY(namedChild<QLabel>(dialog, "message")->isVisible());
    QVERIFY2(namedChild<QLabel>(dialog, "message")->text().contains(path),
             qPrintable(namedChild<QLabel>(dialog, "message")->text()));
    QVERIFY(namedChild<QLabel>(dialog, "message")
                ->text()
                .contains("holds only until LED Lumbix closes"));
    // The wiring is already in effect for this run, so the button that would discard the change
    // now reads Close.
    QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("Close"));
    const Wiring chosen = parsed("a,b,c,d,e,f,g,dp", true);
    QVERIFY(sameWiring(settings.wiring(), chosen));
    // Closing keeps the wiring held in memory, as it stood after the failed save.
    QTest::mouseClick(cancelButton(dialog), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(sameWiring(settings.wiring(), chosen));
    // Write permission is restored so that the temporary directory can remove the folder. In the
    // row with no such folder the call simply returns false.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_WiringDialog::damagedOrUnwritableFileIsSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("place"); // "", "read-only folder", "file-size limit"
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("said"); // why the save failed; $FOLDER is the file's folder

    // The rows with no place expect the damaged file to be replaced. The other rows expect the
    // save to fail with the given reason, and the file to be left as it was.
    QTest::newRow("random junk, 4 KB") << "random junk"
                                       << "" << true << "";
    QTest::newRow("a valid section, then junk") << "section then junk"
                                                << "" << true << "";
    QTest::newRow("100 MB: a valid section, then junk") << "100 MB section then junk"
                                                        << "" << true << "";
    QTest::newRow("read-only folder")
        << "valid"
        << "read-only folder" << false << "the folder $FOLDER is read-only";
    QTest::newRow("random junk in a read-only folder")
        << "random junk"
        << "read-only folder" << false << "the folder $FOLDER is read-only";
    QTest::newRow("file-size limit")
        << "valid"
        << "file-size limit" << false << "the file would be larger than the size limit (32 bytes";
}

// A saved file that could not be read is named as the dialog opens, before OK replaces it;
// what OK then says is what happened to the file.
void tst_WiringDialog::damagedOrUnwritableFileIsSaid()
{
    QFETCH(QString, kind);
    QFETCH(QString, place);
    QFETCH(bool, saved);
    QFETCH(QString, said);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("locked");
    // The locked folder is made in every row, but its write permission is taken away only in the
    // read-only rows, and only after the dialog has read the file.
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    const QString path = folder + "/wiring.conf";
    if (kind == "valid") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(settings_faults::ValidSection) == settings_faults::ValidSection.size());
    } else {
        QVERIFY(settings_faults::writeDamaged(path, kind));
    }
    // This digest of the file as written is compared with the file after OK, and with the
    // ".damaged" copy.
    const QByteArray before = settings_faults::digest(path);

    WiringSettings settings(path);
    WiringDialog dialog(settings, SegmentSet::fromLetters("bc"));
    QVERIFY(showAndActivate(dialog));
    auto *message = namedChild<QLabel>(dialog, "message");
    if (kind == "valid") {
        QVERIFY(message->isHidden());
    } else {
        // A damaged file is reported as soon as the dialog opens, and OK stays available so that
        // it can be replaced.
        QVERIFY(message->isVisible());
        QVERIFY2(message->text().startsWith("The saved wiring in " + path +
                                            " could not be read: the file is not a settings "
                                            "file."),
                 qPrintable(message->text()));
        QVERIFY2(message->text().contains("OK replaces the file"), qPrintable(message->text()));
        QVERIFY(okButton(dialog)->isEnabled());
    }

    radio::click(namedChild<QRadioButton>(dialog, "cathodeButton"));
    // Changing the polarity does not hide the report; only a save that replaces the file can.
    QCOMPARE(message->isVisible(), kind != "valid"); // said until the file is replaced
    if (place == "read-only folder")
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    {
        // Both objects exist only across the OK click, since the block ends right after it. The
        // size limit is set to 32 bytes only in its row, to match that row's reason.
        const settings_faults::HeldToPermissions heldToPermissions;
        QVERIFY(heldToPermissions.holds());
        std::optional<settings_faults::FileSizeLimit> limit;
        if (place == "file-size limit") {
            limit.emplace(32);
            QVERIFY(limit->holds());
        }
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    }
    // Write permission is given back so that the temporary directory can be removed. The dialog's
    // checks below only read the file.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The order shown: the saved one, or the window's own in place of a damaged file's.
    const Wiring cathode = parsed(kind == "valid" ? "a,b,c,d,e,f,g,dp" : "dp,g,f,e,d,c,b,a", true);
    QVERIFY(sameWiring(settings.wiring(), cathode)); // for this run either way
    const Wiring restarted = WiringSettings(path).wiring();
    // A successful save replaces the file and keeps the old bytes, unchanged, under the same name
    // with ".damaged" added. A later run then reads the cathode wiring.
    if (saved) {
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(settings_faults::digest(path) != before);
        QVERIFY(sameWiring(restarted, cathode));
        QCOMPARE(settings_faults::digest(path + ".damaged"), before);
        return;
    }
    // The placeholder in the expected reason is replaced by the real folder path before the
    // message is searched.
    said.replace("$FOLDER", folder);
    QVERIFY(dialog.isVisible());
    QVERIFY2(message->text().contains(path), qPrintable(message->text()));
    QVERIFY2(message->text().contains(said), qPrintable(message->text()));
    QVERIFY2(message->text().contains("holds only until LED Lumbix closes"),
             qPrintable(message->text()));
    QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("Close"));
    // A failed save must leave the file's bytes untouched and make no ".damaged" copy, so a
    // restart does not get the new wiring.
    QCOMPARE(settings_faults::digest(path), before);
    QVERIFY(!sameWiring(restarted, cathode));
    QVERIFY(!QFile::exists(path + ".damaged"));
}

// A message that names a file at a long path (one unbroken word far wider than the screen)
// wraps inside the dialog instead of widening it past the screen.
void tst_WiringDialog::aLongPathStaysWithinTheScreen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The two folder names of 200 letters each make one unbroken word in the message, which cannot
    // wrap at a space.
    const QString folder = dir.filePath(QString(200, u'a') + QLatin1Char('/') + QString(200, u'b'));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/wiring.conf";
    // A damaged file makes the dialog name its path as soon as it opens, without any click.
    QVERIFY(settings_faults::writeDamaged(path, "random junk"));

    WiringSettings settings(path);
    WiringDialog dialog(settings, SegmentSet::fromLetters("bc"));
    QVERIFY(showAndActivate(dialog));
    auto *message = namedChild<QLabel>(dialog, "message");
    QVERIFY2(message->isVisible() && message->text().contains(path), qPrintable(message->text()));
    const QRect screen = dialog.screen()->availableGeometry();
    QVERIFY2(dialog.frameGeometry().width() <= screen.width(),
             qPrintable(QStringLiteral("%1 px wide on a screen %2 px wide")
                            .arg(dialog.frameGeometry().width())
                            .arg(screen.width())));
    // The label must also end inside the dialog, not just the dialog inside the screen's available
    // area.
    QVERIFY(message->geometry().right() < dialog.width());
}

// QTEST_MAIN creates the application object and runs every test slot, each with its data rows.
QTEST_MAIN(tst_WiringDialog)
#include "tst_wiring_dialog.moc"
