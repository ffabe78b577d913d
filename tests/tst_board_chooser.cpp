// SPDX-License-Identifier: MIT
// The Wiring dialog's board chooser and orientation, from the keyboard: a picked board sets
// its wiring, an edited bit makes it "Custom", and what is saved gives the same table as the
// command line asked for the same board and orientation.
#include "board_chooser.h"
#include "code_generator.h"
#include "code_table.h"
#include "named_child.h"
#include "seven_segment_font.h"
#include "wiring_dialog.h"
#include "wiring_settings.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class tst_BoardChooser : public QObject
{
    Q_OBJECT

private slots:
    void pickedBoardAndOrientationGiveTheCommandLinesTable();
    void editedBitMakesItCustom();
    void savedWiringShowsItsBoardAndOrientation_data();
    void savedWiringShowsItsBoardAndOrientation();
    void controlsAreNamedAndLabelled();
};

namespace
{

bool showAndActivate(QDialog &dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// Alt+B to the board box, then Home and Down to the item.
void pickBoardByKeys(WiringDialog &dialog, int item)
{
    QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
    QComboBox *box = namedChild<QComboBox>(dialog, "boardBox");
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_End); // so that Home always changes the item
    QTest::keyClick(box, Qt::Key_Home);
    for (int step = 0; step < item; ++step)
        QTest::keyClick(box, Qt::Key_Down);
}

QString boardShown(const WiringDialog &dialog)
{
    return namedChild<QComboBox>(dialog, "boardBox")->currentText();
}

QByteArray cTable(const Wiring &wiring)
{
    const Result<CodeTable> table = CodeTable::make(Font::builtIn(), "0123456789AbCdEF", wiring);
    return table ? QByteArray::fromStdString(generateCode(*table, CodeFormat::C)) : QByteArray();
}

} // namespace

void tst_BoardChooser::pickedBoardAndOrientationGiveTheCommandLinesTable()
{
    QTemporaryDir dir;
    WiringSettings settings(dir.filePath("wiring.conf"));
    WiringDialog dialog(settings, SegmentSet::fromLetters("bc")); // the digit shows '1'
    QVERIFY(showAndActivate(dialog));

    pickBoardByKeys(dialog, 0); // MAX7219
    QVERIFY(boardShown(dialog).startsWith("MAX7219"));
    QVERIFY(namedChild<QRadioButton>(dialog, "cathodeButton")->isChecked());
    // '1' upright on the MAX7219: B and C, D5 and D4.
    QCOMPARE(namedChild<QLineEdit>(dialog, "previewHex")->text(), QStringLiteral("0x30"));

    QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), namedChild<QComboBox>(dialog, "orientationBox"));
    QTest::keyClick(namedChild<QComboBox>(dialog, "orientationBox"), Qt::Key_Down); // rotated
    // Turned 180 degrees '1' lights E and F: D2 and D1.
    QCOMPARE(namedChild<QLineEdit>(dialog, "previewHex")->text(), QStringLiteral("0x06"));
    QVERIFY(boardShown(dialog).startsWith("MAX7219"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Wiring saved = WiringSettings(dir.filePath("wiring.conf")).wiring();
    QCOMPARE(saved.bitOrder(), std::string("dp,a,b,c,d,e,f,g"));
    QCOMPARE(saved.polarity(), Polarity::CommonCathode);
    QCOMPARE(saved.orientation(), Orientation::Rotated);

    // What the window copies for this wiring is what the command line writes.
    QProcess program;
    program.start(QStringLiteral(LUMBIX_PROGRAM),
                  {"--table", "--format", "c", "--board", "max7219", "--orientation", "rotated"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(cTable(saved), program.readAllStandardOutput());
}

void tst_BoardChooser::editedBitMakesItCustom()
{
    QTemporaryDir dir;
    WiringSettings settings(dir.filePath("wiring.conf"));
    WiringDialog dialog(settings, SegmentSet());
    QVERIFY(showAndActivate(dialog));

    pickBoardByKeys(dialog, 0); // MAX7219: bit 0 holds g
    QTest::keyClick(&dialog, Qt::Key_0, Qt::AltModifier);
    QTest::keyClick(namedChild<QComboBox>(dialog, "segmentOnBit0"),
                    'a'); // a on bits 6 and 0: no wiring
    QCOMPARE(boardShown(dialog), QStringLiteral("Custom"));
    // Arrows: a second letter at once would add to the box's search for the first.
    QTest::keyClick(&dialog, Qt::Key_0, Qt::AltModifier);
    QTest::keyClick(namedChild<QComboBox>(dialog, "segmentOnBit0"), Qt::Key_End); // the point
    QTest::keyClick(namedChild<QComboBox>(dialog, "segmentOnBit0"),
                    Qt::Key_Up); // g: back to the MAX7219's
    QVERIFY(boardShown(dialog).startsWith("MAX7219"));

    // The kernel's map shares its wiring with the TM1637; picked, it stays shown.
    pickBoardByKeys(dialog, 4);
    QVERIFY2(boardShown(dialog).contains("(linux)"), qPrintable(boardShown(dialog)));
    QCOMPARE(dialog.chosenWiring()->bitOrder(), std::string("dp,g,f,e,d,c,b,a"));
    // A custom order of the usual buttons.
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier); // &a b c d e f g dp
    QVERIFY2(QTest::qWaitFor([&] { return boardShown(dialog) == QStringLiteral("Custom"); }),
             qPrintable(boardShown(dialog)));
}

void tst_BoardChooser::savedWiringShowsItsBoardAndOrientation_data()
{
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<bool>("cathode");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("board");

    QTest::newRow("window's own") << "dp,g,f,e,d,c,b,a" << false << int(Orientation::Upright)
                                  << "(74hc595)";
    QTest::newRow("tm1637, flipped")
        << "dp,g,f,e,d,c,b,a" << true << int(Orientation::Flipped) << "(tm1637)";
    QTest::newRow("custom, mirrored")
        << "a,b,c,d,e,f,g,dp" << true << int(Orientation::Mirrored) << "Custom";
}

void tst_BoardChooser::savedWiringShowsItsBoardAndOrientation()
{
    QFETCH(QString, bitOrder);
    QFETCH(bool, cathode);
    QFETCH(int, orientation);
    QFETCH(QString, board);

    QTemporaryDir dir;
    WiringSettings settings(dir.filePath("wiring.conf"));
    const Wiring wiring = Wiring::parse(bitOrder.toStdString(),
                                        cathode ? Polarity::CommonCathode : Polarity::CommonAnode)
                              ->oriented(Orientation(orientation));
    QCOMPARE(settings.save(wiring), QString());
    WiringDialog dialog(settings, SegmentSet());
    QVERIFY2(boardShown(dialog).endsWith(board), qPrintable(boardShown(dialog)));
    QCOMPARE(int(namedChild<BoardChooser>(dialog, "boardChooser")->orientation()), orientation);
    QVERIFY(*dialog.chosenWiring() == wiring);
    // Cancel keeps it.
    dialog.reject();
    QVERIFY(WiringSettings(dir.filePath("wiring.conf")).wiring() == wiring);
}

void tst_BoardChooser::controlsAreNamedAndLabelled()
{
    BoardChooser chooser;
    for (QComboBox *box : {namedChild<QComboBox>(chooser, "boardBox"),
                           namedChild<QComboBox>(chooser, "orientationBox")}) {
        QVERIFY(!box->accessibleName().isEmpty());
        QVERIFY(!box->accessibleDescription().isEmpty());
        QLabel *label = nullptr;
        for (QLabel *candidate : chooser.findChildren<QLabel *>()) {
            if (candidate->buddy() == box)
                label = candidate;
        }
        QVERIFY(label);
        QVERIFY(label->text().contains(u'&')); // a mnemonic: Alt reaches it
        QCOMPARE(box->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
    QCOMPARE(namedChild<QComboBox>(chooser, "boardBox")->count(), 7); // six boards and Custom
    QCOMPARE(namedChild<QComboBox>(chooser, "boardBox")->itemText(6), QStringLiteral("Custom"));
    QCOMPARE(namedChild<QComboBox>(chooser, "orientationBox")->count(), 4);
}

QTEST_MAIN(tst_BoardChooser)
#include "tst_board_chooser.moc"
