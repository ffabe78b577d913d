// SPDX-License-Identifier: MIT
// The main window on a screen of device pixel ratio 2 (CTest runs this with
// QT_SCALE_FACTOR=2): what the program paints itself, the bit buttons in every state, the
// panels and the rules, lands on doubled pixels with sharp edges. Widgets the style and
// Qt draw alone (labels, "?", the About window) are Qt's to get right and are left out.
#include "window_controls.h"
#include "window_fixture.h"

#include <QApplication>
#include <QTest>
#include <functional>

class tst_HighDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void coloursAtDoubledCoordinates_data();
    void coloursAtDoubledCoordinates();
    void paintedRectanglesDoubleExactly_data();
    void paintedRectanglesDoubleExactly();
};

namespace
{

// One logical pixel's worth of device pixels must all be this colour.
struct Probe {
    QPoint at; // logical pixels, window coordinates
    QColor colour;
};

using probe::Lit;
using probe::Unlit;
const QColor MainBackground(0, 192, 0);
const QColor Frame(0, 128, 0);
const QColor LightRule(128, 255, 128);

QImage grabAtTwo(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The same widget drawn one device pixel per logical pixel, as on an ordinary screen.
QImage renderAtOne(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

QString colourAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).name();
}

// Every logical pixel of area becomes a 2 x 2 square of exactly the colour expected at
// that logical pixel: no shift, no blending at an edge, no fringe. False, with the first
// wrong device pixel recorded as the failure, otherwise.
[[nodiscard]] bool isDoubled(const std::function<QString(int, int)> &expectedAt, const QImage &two,
                             const QRect &area)
{
    const QRect inside = area & QRect(QPoint(0, 0), two.size() / 2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QString expected = expectedAt(x, y);
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    if (colourAt(two, 2 * x + dx, 2 * y + dy) != expected) {
                        QTest::qFail(
                            qPrintable(QStringLiteral("device pixel (%1, %2): %3, "
                                                      "expected %4 as at logical "
                                                      "pixel (%5, %6)")
                                           .arg(2 * x + dx)
                                           .arg(2 * y + dy)
                                           .arg(colourAt(two, 2 * x + dx, 2 * y + dy), expected)
                                           .arg(x)
                                           .arg(y)),
                            __FILE__, __LINE__);
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

// Segments a and d dark, display bits 0 and 6 lit: both colours on both arrays.
const fixture::Clicks Fixture{{0, 3}, {0, 6}};

QPoint centreOf(QWidget *child)
{
    return child->geometry().center();
}

} // namespace

void tst_HighDensity::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void tst_HighDensity::coloursAtDoubledCoordinates_data()
{
    QTest::addColumn<QList<Probe>>("probes");

    Form1 form; // only for the geometry of its controls
    QTest::newRow("segment faces") << QList<Probe>{{centreOf(ledButton(form, 0)), Unlit},
                                                   {centreOf(ledButton(form, 1)), Lit},
                                                   {centreOf(ledButton(form, 3)), Unlit},
                                                   {centreOf(ledButton(form, 7)), Lit}};
    QTest::newRow("display faces") << QList<Probe>{{centreOf(displayButton(form, 0)), Lit},
                                                   {centreOf(displayButton(form, 1)), Unlit},
                                                   {centreOf(displayButton(form, 6)), Lit},
                                                   {centreOf(displayButton(form, 7)), Unlit}};
    QTest::newRow("panels") << QList<Probe>{{{16, 16}, Frame},      {{18, 18}, Frame},
                                            {{19, 19}, Qt::black},  {{8, 184}, Frame},
                                            {{11, 187}, Qt::black}, {{15, 15}, MainBackground}};
    QTest::newRow("double rule") << QList<Probe>{
        {{0, 177}, Frame},       {{143, 178}, Frame},         {{0, 179}, LightRule},
        {{143, 180}, LightRule}, {{70, 176}, MainBackground}, {{70, 181}, MainBackground}};
}

void tst_HighDensity::coloursAtDoubledCoordinates()
{
    QFETCH(QList<Probe>, probes);

    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    const QImage two = grabAtTwo(&form);
    for (const Probe &probe : probes) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                QCOMPARE(colourAt(two, 2 * probe.at.x() + dx, 2 * probe.at.y() + dy),
                         probe.colour.name());
    }
}

void tst_HighDensity::paintedRectanglesDoubleExactly_data()
{
    QTest::addColumn<QString>("state"); // "", "focused" or "pressed", of LED 1
    QTest::addColumn<QList<QRect>>("areas");

    Form1 form; // only for the geometry of its controls
    auto grown = [](QWidget *w) { return w->geometry().adjusted(-1, -1, 1, 1); };
    for (int i = 0; i < 8; ++i) {
        QTest::addRow("LED %d", i) << QString() << QList<QRect>{grown(ledButton(form, i))};
        QTest::addRow("Display %d", i) << QString() << QList<QRect>{grown(displayButton(form, i))};
    }
    QTest::newRow("LED 1 focused") << "focused" << QList<QRect>{grown(ledButton(form, 1))};
    QTest::newRow("LED 1 pressed") << "pressed" << QList<QRect>{grown(ledButton(form, 1))};
    QTest::newRow("Shape1 with the digit") << QString() << QList<QRect>{QRect(15, 15, 115, 107)};
    QTest::newRow("Shape2 with the row") << QString() << QList<QRect>{QRect(7, 183, 131, 35)};
    QTest::newRow("Line1 and Line2") << QString() << QList<QRect>{QRect(0, 176, 144, 6)};
}

void tst_HighDensity::paintedRectanglesDoubleExactly()
{
    QFETCH(QString, state);
    QFETCH(QList<QRect>, areas);

    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    if (state == QLatin1String("focused")) {
        QVERIFY(fixture::activate(form));
        ledButton(form, 1)->setFocus(Qt::TabFocusReason);
        QVERIFY(ledButton(form, 1)->hasFocus());
    } else if (state == QLatin1String("pressed")) {
        QTest::mousePress(ledButton(form, 1), Qt::LeftButton);
        QVERIFY(ledButton(form, 1)->isDown());
    }
    const QImage one = renderAtOne(&form);
    const QImage two = grabAtTwo(&form);
    if (state == QLatin1String("pressed"))
        QTest::mouseRelease(ledButton(form, 1), Qt::LeftButton);

    // The bit buttons, panels and rules are painted by the program: its drawing for an
    // ordinary screen is the reference.
    const auto expectedAt = [&](int x, int y) { return colourAt(one, x, y); };
    for (const QRect &area : areas)
        QVERIFY(isDoubled(expectedAt, two, area));
}

QTEST_MAIN(tst_HighDensity)
#include "tst_high_density.moc"
