// SPDX-License-Identifier: MIT
// Both windows on a screen of device pixel ratio 2 (CTest runs this with QT_SCALE_FACTOR=2):
// every rectangle twice its size in device pixels with sharp edges, text drawn finer.
#include "bit_button.h"
#include "form1.h"
#include "form2.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

class tst_HighDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsGrabAtTwiceTheirSize();
    void coloursAtDoubledCoordinates_data();
    void coloursAtDoubledCoordinates();
    void paintedRectanglesDoubleExactly_data();
    void paintedRectanglesDoubleExactly();
    void controlEdgesLandOnDoubledPixels();
    void textIsDrawnAtTheHigherResolution_data();
    void textIsDrawnAtTheHigherResolution();
};

namespace
{

// One logical pixel's worth of device pixels must all be this colour.
struct Probe {
    QPoint at; // logical pixels, window coordinates
    QColor colour;
};

const QColor Lit(0, 255, 0);
const QColor Unlit(0, 48, 0);
const QColor MainBackground(0, 192, 0);
const QColor Frame(0, 128, 0);
const QColor LightRule(128, 255, 128);
const QColor ReadoutText(192, 255, 192);
const QColor AboutBackground(128, 255, 128);
const QColor AboutLabelBackground(192, 255, 192);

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
// that logical pixel: no shift, no blending at an edge, no fringe.
void compareDoubled(const std::function<QString(int, int)> &expectedAt, const QImage &two,
                    const QRect &area)
{
    const QRect inside = area & QRect(QPoint(0, 0), two.size() / 2);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QString expected = expectedAt(x, y);
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    if (colourAt(two, 2 * x + dx, 2 * y + dy) != expected) {
                        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2): %3, expected %4 "
                                                        "as at logical pixel (%5, %6)")
                                             .arg(2 * x + dx)
                                             .arg(2 * y + dy)
                                             .arg(colourAt(two, 2 * x + dx, 2 * y + dy), expected)
                                             .arg(x)
                                             .arg(y)));
                    }
                }
            }
        }
    }
}

// The frame of a rectangle: a band three pixels wide across each chosen edge (one outside,
// two inside), leaving the middle, where text may be, alone.
QList<QRect> edgeBands(const QRect &r, bool left = true, bool top = true)
{
    QList<QRect> bands{QRect(r.left() - 1, r.bottom() - 1, r.width() + 2, 3),
                       QRect(r.right() - 1, r.top() - 1, 3, r.height() + 2)};
    if (left)
        bands << QRect(r.left() - 1, r.top() - 1, 3, r.height() + 2);
    if (top)
        bands << QRect(r.left() - 1, r.top() - 1, r.width() + 2, 3);
    return bands;
}

// Segments a and d dark, display bits 0 and 6 lit: both colours on both arrays.
void makeFixture(Form1 &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.LED[0], Qt::LeftButton);
    QTest::mouseClick(form.LED[3], Qt::LeftButton);
    QTest::mouseClick(form.Display[0], Qt::LeftButton);
    QTest::mouseClick(form.Display[6], Qt::LeftButton);
}

QPoint centreOf(QWidget *child)
{
    return child->geometry().center();
}

// Pixels differing from background inside area of the image: their bounding box.
QRect inkBox(const QImage &image, const QRect &area, QRgb background)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

void tst_HighDensity::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void tst_HighDensity::windowsGrabAtTwiceTheirSize()
{
    Form1 form;
    makeFixture(form);
    const QPixmap main = form.grab();
    QCOMPARE(main.size(), QSize(288, 550));
    QCOMPARE(main.devicePixelRatio(), 2.0);

    Form2 about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QPixmap aboutImage = about.grab();
    QCOMPARE(aboutImage.size(), QSize(616, 242));
    QCOMPARE(aboutImage.devicePixelRatio(), 2.0);

    // Each control on its own, too: twice its size, nothing rounded away.
    for (QWidget *window : {static_cast<QWidget *>(&form), static_cast<QWidget *>(&about)}) {
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible())
                continue;
            QCOMPARE(child->grab().size(), child->size() * 2);
        }
    }
}

void tst_HighDensity::coloursAtDoubledCoordinates_data()
{
    QTest::addColumn<bool>("aboutWindow");
    QTest::addColumn<QList<Probe>>("probes");

    Form1 form; // only for the geometry of its controls
    auto inside = [](QWidget *w) { return w->geometry().topLeft() + QPoint(2, 2); };
    QTest::newRow("segment faces") << false
                                   << QList<Probe>{{centreOf(form.LED[0]), Unlit},
                                                   {centreOf(form.LED[1]), Lit},
                                                   {centreOf(form.LED[3]), Unlit},
                                                   {centreOf(form.LED[7]), Lit}};
    QTest::newRow("display faces") << false
                                   << QList<Probe>{{centreOf(form.Display[0]), Lit},
                                                   {centreOf(form.Display[1]), Unlit},
                                                   {centreOf(form.Display[6]), Lit},
                                                   {centreOf(form.Display[7]), Unlit}};
    QTest::newRow("panels") << false
                            << QList<Probe>{{{16, 16}, Frame},      {{18, 18}, Frame},
                                            {{19, 19}, Qt::black},  {{8, 184}, Frame},
                                            {{11, 187}, Qt::black}, {{15, 15}, MainBackground}};
    QTest::newRow("double rule") << false
                                 << QList<Probe>{
                                        {{0, 177}, Frame},           {{143, 178}, Frame},
                                        {{0, 179}, LightRule},       {{143, 180}, LightRule},
                                        {{70, 176}, MainBackground}, {{70, 181}, MainBackground}};
    QTest::newRow("readouts") << false
                              << QList<Probe>{{form.Label1->geometry().topLeft(), ReadoutText},
                                              {inside(form.Label1), Qt::black},
                                              {form.Label4->geometry().bottomRight(), ReadoutText},
                                              {inside(form.Label4), Qt::black}};

    Form2 about;
    auto bottomRightInside = [](QWidget *w) { return w->geometry().bottomRight() - QPoint(1, 1); };
    QTest::newRow("about labels") << true
                                  << QList<Probe>{
                                         {bottomRightInside(about.Label1), AboutLabelBackground},
                                         {bottomRightInside(about.Label2), AboutLabelBackground},
                                         {bottomRightInside(about.Label3), AboutLabelBackground},
                                         {{4, 4}, AboutBackground},
                                         {{300, 115}, AboutBackground}};
}

void tst_HighDensity::coloursAtDoubledCoordinates()
{
    QFETCH(bool, aboutWindow);
    QFETCH(QList<Probe>, probes);

    Form1 form;
    Form2 about;
    QWidget *window = &form;
    if (aboutWindow) {
        window = &about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
    } else {
        makeFixture(form);
    }
    const QImage two = grabAtTwo(window);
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
    QTest::addColumn<QRect>("readout"); // a readout's rectangle, or empty

    Form1 form; // only for the geometry of its controls
    auto grown = [](QWidget *w) { return w->geometry().adjusted(-1, -1, 1, 1); };
    for (int i = 0; i < 8; ++i) {
        QTest::addRow("LED %d", i) << QString() << QList<QRect>{grown(form.LED[i])} << QRect();
        QTest::addRow("Display %d", i)
            << QString() << QList<QRect>{grown(form.Display[i])} << QRect();
    }
    QTest::newRow("LED 1 focused") << "focused" << QList<QRect>{grown(form.LED[1])} << QRect();
    QTest::newRow("LED 1 pressed") << "pressed" << QList<QRect>{grown(form.LED[1])} << QRect();
    QTest::newRow("Shape1 with the digit")
        << QString() << QList<QRect>{QRect(15, 15, 115, 107)} << QRect();
    QTest::newRow("Shape2 with the row")
        << QString() << QList<QRect>{QRect(7, 183, 131, 35)} << QRect();
    QTest::newRow("Line1 and Line2") << QString() << QList<QRect>{QRect(0, 176, 144, 6)} << QRect();
    int n = 1;
    for (QLabel *label : {form.Label1, form.Label2, form.Label3, form.Label4})
        QTest::addRow("frame of Label%d", n++)
            << QString() << edgeBands(label->geometry()) << label->geometry();
}

void tst_HighDensity::paintedRectanglesDoubleExactly()
{
    QFETCH(QString, state);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, readout);

    Form1 form;
    makeFixture(form);
    if (state == QLatin1String("focused")) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.LED[1]->setFocus(Qt::TabFocusReason);
        QVERIFY(form.LED[1]->hasFocus());
    } else if (state == QLatin1String("pressed")) {
        QTest::mousePress(form.LED[1], Qt::LeftButton);
        QVERIFY(form.LED[1]->isDown());
    }
    const QImage one = renderAtOne(&form);
    const QImage two = grabAtTwo(&form);
    if (state == QLatin1String("pressed"))
        QTest::mouseRelease(form.LED[1], Qt::LeftButton);

    // The bit buttons, panels and rules are painted by the program: its drawing for an
    // ordinary screen is the reference. A readout's frame is the style's drawing, whose
    // one-to-one rendering here is not what an ordinary screen shows, so its colours are
    // written out: frame, black inside, window background outside.
    std::function<QString(int, int)> expectedAt = [&](int x, int y) { return colourAt(one, x, y); };
    if (!readout.isEmpty()) {
        expectedAt = [&](int x, int y) {
            if (!readout.contains(x, y))
                return MainBackground.name();
            if (readout.adjusted(1, 1, -1, -1).contains(x, y))
                return QColor(Qt::black).name();
            return ReadoutText.name();
        };
    }
    for (const QRect &area : areas) {
        compareDoubled(expectedAt, two, area);
        if (QTest::currentTestFailed())
            return;
    }
}

// Style-drawn buttons and the About window's labels: each edge falls on the doubled pixel,
// the window's background just outside and the control's own colour on the edge.
void tst_HighDensity::controlEdgesLandOnDoubledPixels()
{
    Form1 form;
    makeFixture(form);
    Form2 about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    const QList<std::pair<QWidget *, QColor>> controls{{form.Command1, MainBackground},
                                                       {about.Command1, AboutBackground},
                                                       {about.Label1, AboutBackground},
                                                       {about.Label2, AboutBackground},
                                                       {about.Label3, AboutBackground}};
    for (const auto &[control, background] : controls) {
        const QImage two = grabAtTwo(control->window());
        const QRect r = control->geometry();
        const int cx = 2 * r.left() + r.width(); // the middle, in device pixels
        const int cy = 2 * r.top() + r.height();
        struct Edge {
            QPoint outside, inside;
        };
        const QList<Edge> edges{{{2 * r.left() - 1, cy}, {2 * r.left(), cy}},
                                {{cx, 2 * r.top() - 1}, {cx, 2 * r.top()}},
                                {{2 * r.right() + 2, cy}, {2 * r.right() + 1, cy}},
                                {{cx, 2 * r.bottom() + 2}, {cx, 2 * r.bottom() + 1}}};
        for (const Edge &edge : edges) {
            if (!two.rect().contains(edge.outside))
                continue; // "?" is clipped by the window's right edge
            QCOMPARE(colourAt(two, edge.outside.x(), edge.outside.y()), background.name());
            QVERIFY2(colourAt(two, edge.inside.x(), edge.inside.y()) != background.name(),
                     qPrintable(control->objectName() + QString::number(edge.inside.x())));
        }
    }
}

void tst_HighDensity::textIsDrawnAtTheHigherResolution_data()
{
    QTest::addColumn<bool>("aboutWindow");
    QTest::addColumn<int>("label");
    for (int i = 1; i <= 4; ++i)
        QTest::addRow("readout Label%d", i) << false << i;
    for (int i = 1; i <= 3; ++i)
        QTest::addRow("About Label%d", i) << true << i;
}

// Text drawn for the dense screen: glyphs of twice the height, with detail finer than a
// doubled pixel (a scaled-up drawing would be made of uniform 2 x 2 squares).
void tst_HighDensity::textIsDrawnAtTheHigherResolution()
{
    QFETCH(bool, aboutWindow);
    QFETCH(int, label);

    Form1 form;
    Form2 about;
    QLabel *target = nullptr;
    if (aboutWindow) {
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        target = std::array{about.Label1, about.Label2, about.Label3}[label - 1];
    } else {
        makeFixture(form);
        target = std::array{form.Label1, form.Label2, form.Label3, form.Label4}[label - 1];
    }
    const QImage one = renderAtOne(target);
    const QImage two = grabAtTwo(target);
    const int frame = aboutWindow ? 0 : 1; // the readouts' border is no text
    const QRect textOne = one.rect().adjusted(frame, frame, -frame, -frame);
    const QRect textTwo = two.rect().adjusted(2 * frame, 2 * frame, -2 * frame, -2 * frame);
    const QRgb background = one.pixel(textOne.bottomRight());
    QCOMPARE(two.pixel(textTwo.bottomRight()), background);

    const QRect inkOne = inkBox(one, textOne, background);
    const QRect inkTwo = inkBox(two, textTwo, background);
    QVERIFY(inkOne.height() >= 5);
    QVERIFY2(qAbs(inkTwo.height() - 2 * inkOne.height()) <= 2,
             qPrintable(QStringLiteral("ink %1 px high, %2 at ratio 1")
                            .arg(inkTwo.height())
                            .arg(inkOne.height())));
    QVERIFY2(qAbs(inkTwo.width() - 2 * inkOne.width()) <= 6,
             qPrintable(QStringLiteral("ink %1 px wide, %2 at ratio 1")
                            .arg(inkTwo.width())
                            .arg(inkOne.width())));

    bool finerThanDoubled = false;
    for (int y = inkTwo.top() & ~1; y < inkTwo.bottom() && !finerThanDoubled; y += 2) {
        for (int x = inkTwo.left() & ~1; x < inkTwo.right() && !finerThanDoubled; x += 2) {
            const QRgb corner = two.pixel(x, y);
            finerThanDoubled = two.pixel(x + 1, y) != corner || two.pixel(x, y + 1) != corner ||
                               two.pixel(x + 1, y + 1) != corner;
        }
    }
    QVERIFY(finerThanDoubled);
}

QTEST_MAIN(tst_HighDensity)
#include "tst_high_density.moc"
