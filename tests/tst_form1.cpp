// SPDX-License-Identifier: MIT
#include "bit_button.h"
#include "form1.h"
#include "ledlumbix.xpm"
#include "window_controls.h"
#include "window_fixture.h"
#include "window_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

// Checks the main window: toggling the bits, control positions, fixed window frame, painted
// colours, readout look, resistance to a foreign palette and style, tab order, keyboard clicks and
// the icon.
class tst_Form1 : public QObject
{
    Q_OBJECT

private slots:
    void clicksToggleBitsFacesAndReadouts_data();
    void clicksToggleBitsFacesAndReadouts();
    void controlGeometry_data();
    void controlGeometry();
    void windowIsFixedWithMinimiseAndClose();
    void paintedPanelsAndRules_data();
    void paintedPanelsAndRules();
    void readoutsLook();
    void coloursSurviveAHostileDesktop();
    void tabWalksTheFocusOrder();
    void spaceOnAFocusedButtonClicks();
    void iconIsTheSlantedEight();
};

using fixture::facesShow;
using fixture::readouts;
using fixture::showAndWait;

void tst_Form1::clicksToggleBitsFacesAndReadouts_data()
{
    QTest::addColumn<QList<int>>("segmentClicks");
    QTest::addColumn<QList<int>>("displayClicks");
    QTest::addColumn<QString>("segmentBinary");
    QTest::addColumn<QString>("segmentHex");
    QTest::addColumn<QString>("displayBinary");
    QTest::addColumn<QString>("displayHex");

    // Bit 0 is the rightmost binary digit. The hex readouts are expected as two digits, with one
    // more leading zero when the top digit is a letter: 0x80 reads "80", but 0xA0 reads "0A0" and
    // 0xFF reads "0FF".
    QTest::newRow("just after start") << QList<int>{} << QList<int>{} << "00000000"
                                      << "00"
                                      << "00000000"
                                      << "00";
    QTest::newRow("point") << QList<int>{7} << QList<int>{} << "10000000"
                           << "80"
                           << "00000000"
                           << "00";
    QTest::newRow("top bar") << QList<int>{0} << QList<int>{} << "00000001"
                             << "01"
                             << "00000000"
                             << "00";
    // Segment bits 5 and 7 make 32 + 128 = 160 = 0xA0. Its top hex digit is a letter, so the
    // expected readout gains a leading zero: "0A0".
    QTest::newRow("upper left and point") << QList<int>{5, 7} << QList<int>{} << "10100000"
                                          << "0A0"
                                          << "00000000"
                                          << "00";
    QTest::newRow("display bit 0") << QList<int>{} << QList<int>{0} << "00000000"
                                   << "00"
                                   << "00000001"
                                   << "01";
    QTest::newRow("every display bit")
        << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << "00000000"
        << "00"
        << "11111111"
        << "0FF";
    // Segment bits 0, 1, 2, 3, 4 and 7 make 1 + 2 + 4 + 8 + 16 + 128 = 159 = 0x9F, so there is no
    // extra zero. Display bit 4 alone is 16 = "10".
    QTest::newRow("159 beside 16") << QList<int>{0, 1, 2, 3, 4, 7} << QList<int>{4} << "10011111"
                                   << "9F"
                                   << "00010000"
                                   << "10";
    // The clicks come in descending order, so the result does not depend on click order. Bits 3..0
    // make 15 = "0F", and display bits 7 and 5 make 160 = "0A0".
    QTest::newRow("15 beside 160") << QList<int>{3, 2, 1, 0} << QList<int>{7, 5} << "00001111"
                                   << "0F"
                                   << "10100000"
                                   << "0A0";
}

void tst_Form1::clicksToggleBitsFacesAndReadouts()
{
    QFETCH(QList<int>, segmentClicks);
    QFETCH(QList<int>, displayClicks);
    QFETCH(QString, segmentBinary);
    QFETCH(QString, segmentHex);
    QFETCH(QString, displayBinary);
    QFETCH(QString, displayHex);

    // A fresh form per row, so each row starts from all bits clear.
    Form1 form;
    const fixture::Clicks clicks{segmentClicks, displayClicks};
    QVERIFY(fixture::showWith(form, clicks));
    // The readout order is segment binary, segment hex, display binary, display hex.
    QCOMPARE(readouts(form), QStringList({segmentBinary, segmentHex, displayBinary, displayHex}));
    // The button faces must agree with the binary strings, not only the labels.
    QVERIFY(facesShow(form, segmentBinary, displayBinary));

    // A second click on each button restores its face and the readouts.
    fixture::click(form, clicks);
    QCOMPARE(readouts(form), QStringList({"00000000", "00", "00000000", "00"}));
    QVERIFY(facesShow(form, "00000000", "00000000"));
}

void tst_Form1::controlGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("pixels");

    // Designed in twips; 15 twips to a pixel, each coordinate rounded to the nearest pixel.
    QTest::newRow("LED 0 top") << "LED0" << QRect(48, 24, 33, 13);
    QTest::newRow("LED 1 upper right") << "LED1" << QRect(85, 32, 9, 29);
    QTest::newRow("LED 2 lower right") << "LED2" << QRect(85, 72, 9, 29);
    QTest::newRow("LED 3 bottom") << "LED3" << QRect(48, 96, 33, 13);
    QTest::newRow("LED 4 lower left") << "LED4" << QRect(35, 72, 9, 29);
    QTest::newRow("LED 5 upper left") << "LED5" << QRect(35, 32, 9, 29);
    QTest::newRow("LED 6 middle") << "LED6" << QRect(48, 59, 33, 13);
    QTest::newRow("LED 7 point") << "LED7" << QRect(102, 96, 9, 13);
    QTest::newRow("Display 0 rightmost") << "Display0" << QRect(120, 192, 9, 21);
    QTest::newRow("Display 1") << "Display1" << QRect(105, 192, 9, 21);
    QTest::newRow("Display 2") << "Display2" << QRect(89, 192, 9, 21);
    QTest::newRow("Display 3") << "Display3" << QRect(74, 192, 9, 21);
    QTest::newRow("Display 4") << "Display4" << QRect(59, 192, 9, 21);
    QTest::newRow("Display 5") << "Display5" << QRect(43, 192, 9, 21);
    QTest::newRow("Display 6") << "Display6" << QRect(28, 192, 9, 21);
    QTest::newRow("Display 7 leftmost") << "Display7" << QRect(13, 192, 9, 21);
    QTest::newRow("Label1") << "Label1" << QRect(32, 128, 81, 21);
    QTest::newRow("Label2") << "Label2" << QRect(32, 152, 81, 21);
    QTest::newRow("Label3") << "Label3" << QRect(32, 224, 81, 21);
    QTest::newRow("Label4") << "Label4" << QRect(32, 248, 81, 21);
    // 127 + 17 = 144, the window width checked in windowIsFixedWithMinimiseAndClose, so the button
    // touches the right edge.
    QTest::newRow("Command1, flush with the right edge") << "Command1" << QRect(127, 256, 17, 18);
}

void tst_Form1::controlGeometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, pixels);

    Form1 form;
    // The kind of control comes from the name prefix and its index from the last character. Only
    // single-digit indices work.
    QWidget *widget = nullptr;
    if (control.startsWith(u"LED"))
        widget = ledButton(form, control.back().digitValue());
    else if (control.startsWith(u"Display"))
        widget = displayButton(form, control.back().digitValue());
    else if (control == u"Command1")
        widget = command1Button(form);
    else
        widget =
            QList<QWidget *>{labelControl(form, 1), labelControl(form, 2), labelControl(form, 3),
                             labelControl(form, 4)}[control.back().digitValue() - 1];
    QCOMPARE(widget->geometry(), pixels);
}

// Minimum, maximum and current size are all equal, so the window cannot be resized. It keeps a
// normal frame, because it is not a Qt::Tool window.
void tst_Form1::windowIsFixedWithMinimiseAndClose()
{
    Form1 form;
    QVERIFY(showAndWait(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("LED Lumbix"));
    QCOMPARE(form.size(), QSize(144, 275));
    QCOMPARE(form.minimumSize(), QSize(144, 275));
    QCOMPARE(form.maximumSize(), QSize(144, 275));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::Tool));
}

void tst_Form1::paintedPanelsAndRules_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    // Sample points sit just inside and just outside each edge, so a panel shifted by one pixel
    // fails.
    const QColor background(0, 192, 0), frame(0, 128, 0), light(128, 255, 128), black(0, 0, 0);
    QTest::newRow("window background") << QPoint(3, 3) << background;
    QTest::newRow("left of the digit panel") << QPoint(15, 50) << background;
    // The frame spans x 16 to 18 and the black inside starts at x 19. The background row just left
    // of it is x 15.
    QTest::newRow("digit panel frame, outer edge") << QPoint(16, 16) << frame;
    QTest::newRow("digit panel frame, inner edge") << QPoint(18, 50) << frame;
    QTest::newRow("digit panel inside") << QPoint(19, 50) << black;
    QTest::newRow("digit panel, bottom right of frame") << QPoint(128, 120) << frame;
    QTest::newRow("below the digit panel") << QPoint(60, 121) << background;
    QTest::newRow("display panel frame") << QPoint(8, 184) << frame;
    QTest::newRow("display panel inside") << QPoint(11, 200) << black;
    QTest::newRow("display panel frame, right") << QPoint(136, 200) << frame;
    QTest::newRow("above the rules") << QPoint(70, 176) << background;
    // The rules span the full width, x 0 to 143: two dark rows (y 177-178), then two light rows (y
    // 179-180), with background at y 176 and y 181.
    QTest::newRow("dark rule, left end") << QPoint(0, 177) << frame;
    QTest::newRow("dark rule, second row") << QPoint(70, 178) << frame;
    QTest::newRow("light rule") << QPoint(70, 179) << light;
    QTest::newRow("light rule, right end") << QPoint(143, 180) << light;
    QTest::newRow("below the rules") << QPoint(70, 181) << background;
}

void tst_Form1::paintedPanelsAndRules()
{
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    Form1 form;
    QVERIFY(showAndWait(form));
    // The grab is taken after the window is shown and waited for, so the painted frame is
    // complete.
    QCOMPARE(probe::pixel(probe::grabWindow(&form), at), colour);
}

void tst_Form1::readoutsLook()
{
    Form1 form;
    QVERIFY(showAndWait(form));
    const QImage image = probe::grabWindow(&form);
    const QColor text(192, 255, 192);
    for (QLabel *label : {labelControl(form, 1), labelControl(form, 2), labelControl(form, 3),
                          labelControl(form, 4)}) {
        // Strips the one-pixel border, which is drawn in the text colour.
        const QRect inside = label->geometry().adjusted(1, 1, -1, -1);
        QCOMPARE(probe::pixel(image, inside.topLeft()), QColor(Qt::black));
        QCOMPARE(probe::pixel(image, label->geometry().topLeft()), text); // single-line border
        int textPixels = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                textPixels += probe::pixel(image, QPoint(x, y)) == text;
        // More than ten text-coloured pixels shows that digits were really drawn. The label's text
        // goes into the failure message.
        QVERIFY2(textPixels > 10, qPrintable(label->text()));
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 9.75);
        QVERIFY(label->fontInfo().fixedPitch());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

// A dark desktop palette and another style must not change any colour the window defines.
void tst_Form1::coloursSurviveAHostileDesktop()
{
    // Saves the application palette and style name before changing them, for the scope guard
    // below.
    const QPalette oldPalette = QApplication::palette();
    const QString oldStyle = QApplication::style()->name();
    // Put back however the test ends, so that a failure here cannot colour the next tests.
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(oldPalette);
        QApplication::setStyle(QStyleFactory::create(oldStyle));
    });
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Window and button roles go dark purple and text roles go amber. Any colour the form
    // inherited instead of defining would then differ from the expected values.
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Light,
                      QPalette::Dark, QPalette::Mid, QPalette::Midlight})
        dark.setColor(role, QColor(30, 20, 40));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(250, 200, 0));
    QApplication::setPalette(dark);

    Form1 form;
    // Segment bit 2 (4) and display bit 6 (64) are lit, so lit and unlit faces are both painted
    // under the foreign style.
    QVERIFY(fixture::showWith(form, {{2}, {6}}));
    QVERIFY(facesShow(form, "00000100", "01000000"));
    const QImage image = probe::grabWindow(&form);
    // These are the same points and colours as in paintedPanelsAndRules and readoutsLook: window
    // background, digit panel inside, label inside and label border.
    QCOMPARE(probe::pixel(image, QPoint(3, 3)), QColor(0, 192, 0));
    QCOMPARE(probe::pixel(image, QPoint(19, 50)), QColor(Qt::black));
    QCOMPARE(probe::pixel(image, labelControl(form, 3)->geometry().topLeft() + QPoint(1, 1)),
             QColor(Qt::black));
    QCOMPARE(probe::pixel(image, labelControl(form, 3)->geometry().topLeft()),
             QColor(192, 255, 192));
}

void tst_Form1::tabWalksTheFocusOrder()
{
    Form1 form;
    QVERIFY(showAndWait(form));
    QVERIFY(fixture::activate(form));

    // The expected focus chain is every LED button, then the "?" button, then every display
    // button. No label is in it.
    QList<QWidget *> expected;
    for (BitButton *button : ledButtons(form))
        expected << button;
    expected << command1Button(form);
    for (BitButton *button : displayButtons(form))
        expected << button;

    // Starts the chain at LED 0. Each loop step checks the current stop before Tab moves on, so
    // after expected.size() presses the focus has come round again.
    ledButton(form, 0)->setFocus(Qt::TabFocusReason);
    for (int stop = 0; stop < expected.size(); ++stop) {
        QCOMPARE(QApplication::focusWidget(), expected[stop]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), expected.first()); // wraps round, no label on the way
}

// Space acts like a click on the focused button, and each byte toggles on its own.
void tst_Form1::spaceOnAFocusedButtonClicks()
{
    Form1 form;
    QVERIFY(showAndWait(form));
    QVERIFY(fixture::activate(form));

    ledButton(form, 4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ledButton(form, 4), Qt::Key_Space);
    // LED 4 is bit 4, so 16 = "00010000".
    QCOMPARE(labelControl(form, 1)->text(), QStringLiteral("00010000"));
    displayButton(form, 3)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(displayButton(form, 3), Qt::Key_Space);
    QCOMPARE(labelControl(form, 3)->text(), QStringLiteral("00001000"));
    QVERIFY(facesShow(form, "00010000", "00001000"));
    // A second Space clears display bit 3 but leaves the segment byte as it was.
    QTest::keyClick(displayButton(form, 3), Qt::Key_Space);
    QCOMPARE(labelControl(form, 3)->text(), QStringLiteral("00000000"));
    QCOMPARE(labelControl(form, 1)->text(), QStringLiteral("00010000"));
}

void tst_Form1::iconIsTheSlantedEight()
{
    Form1 form;
    // The icon image is built straight from the linked XPM data, for comparison with what the form
    // shows.
    const QImage icon(ledlumbix);
    QCOMPARE(icon.size(), QSize(32, 32));

    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb rgb = icon.pixel(x, y);
            // Every pixel must be fully opaque, so the icon has no transparent areas.
            QCOMPARE(qAlpha(rgb), 255);
            colours.insert(rgb);
        }
    // At most 16 distinct colours, of which these four must be present.
    QCOMPARE_LE(colours.size(), qsizetype(16));
    for (QRgb wanted : {qRgb(0, 255, 0), qRgb(0, 128, 0), qRgb(0, 0, 0), qRgb(192, 192, 192)})
        QVERIFY(colours.contains(wanted));
    QCOMPARE(icon.pixel(0, 0), qRgb(192, 192, 192)); // light grey ground

    // Both images are converted to RGB32, so a difference only in pixel format cannot fail the
    // comparison.
    const QImage windowIcon =
        form.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(windowIcon, icon.convertToFormat(QImage::Format_RGB32));
}

// QTEST_MAIN rather than the GUI-less form, because the tests create and show widgets.
QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
