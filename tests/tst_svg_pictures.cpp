// SPDX-License-Identifier: MIT
// Pictures as SVG, rendered by librsvg (rsvg-convert) and read back pixel by pixel at the
// places of a seven-segment digit's bars: lit where the character lights them, dim where it
// does not. The characters' segments are the usual ones ('7' = a b c), written here by hand;
// the program is run as a real process.
#include "picture_pixels.h"
#include "svg_picture.h"

#include "code_toolchains.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class tst_SvgPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableOfTheHexDigits();
    void rotatedBoardIsDrawnMounted();
    void messageWithItsColon();

private:
    QImage render(const QStringList &arguments);
    QTemporaryDir m_dir;
    int m_pictures = 0;
};

namespace
{

using namespace picture_pixels;
using G = PictureGeometry;

} // namespace

void tst_SvgPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QImage tst_SvgPictures::render(const QStringList &arguments)
{
    const QString name = m_dir.filePath(QString::number(++m_pictures));
    QByteArray svg, ignored;
    QString failure;
    if (!run({LUMBIX_PROGRAM, "ledlumbix"}, arguments + QStringList{"--format", "svg"},
             m_dir.path(), svg, failure) ||
        !writeFile(name + ".svg", svg) ||
        !run({"rsvg-convert", "librsvg2-bin"}, {"-o", name + ".png", name + ".svg"}, m_dir.path(),
             ignored, failure)) {
        qWarning("%s", qPrintable(failure));
        return {};
    }
    return QImage(name + ".png");
}

void tst_SvgPictures::tableOfTheHexDigits()
{
    const QImage image = render({"--table", "--board", "tm1637"});
    QVERIFY(!image.isNull());
    const QStringList lit{"abcdef", "bc",    "abdeg",   "abcdg",  "bcfg",   "acdfg",
                          "acdefg", "abc",   "abcdefg", "abcdfg", "abcefg", "cdefg",
                          "adef",   "bcdeg", "adefg",   "aefg"};
    QCOMPARE(image.size(), QSize(2 * G::Margin + 16 * G::CellWidth, 2 * G::Margin + G::CellHeight));
    for (int column = 0; column < lit.size(); ++column) {
        const QString fault = litFault(image, column, 0, lit.at(column));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // The wiring does not change the picture: the window's common-anode one gives the same.
    const QImage anode = render({"--table", "--characters", "7E"});
    QVERIFY(!anode.isNull());
    QVERIFY(litFault(anode, 0, 0, "abc").isEmpty());
    QVERIFY(litFault(anode, 1, 0, "adefg").isEmpty());
}

void tst_SvgPictures::rotatedBoardIsDrawnMounted()
{
    // A digit mounted upside down still shows an upright '7' once lit by its codes; its point
    // is at the top left, and nothing is drawn where an upright digit keeps its point.
    const QImage image =
        render({"--table", "--board", "max7219", "--orientation", "rotated", "--characters", "7L"});
    QVERIFY(!image.isNull());
    for (const auto &[column, letters] : {std::pair{0, "abc"}, std::pair{1, "def"}}) {
        for (const auto &[segment, place] : Places) {
            if (segment == 'p')
                continue;
            const Seen expected =
                QString(letters).contains(QLatin1Char(segment)) ? Seen::Lit : Seen::Dim;
            QCOMPARE(int(seenAt(image, pixel(column, 0, place))), int(expected));
        }
        QCOMPARE(int(seenAt(image, pixel(column, 0, {10, 14.8}))), int(Seen::Background));
        QCOMPARE(int(seenAt(image, pixel(column, 0, {0, 1.2}))), int(Seen::Dim));
    }
}

void tst_SvgPictures::messageWithItsColon()
{
    const QImage image = render({"--message", "12:3.4", "--digits", "4", "--board", "ht16k33-4"});
    QVERIFY(!image.isNull());
    const QStringList lit{"bc", "abdeg", "abcdgp", "bcfg"};
    for (int column = 0; column < lit.size(); ++column) {
        const QString fault = litFault(image, column, 0, lit.at(column));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // The colon's two dots, between the second digit and the third.
    const double x = G::Margin + 2 * G::CellWidth - (G::CellWidth - G::DigitWidth) / 2.0;
    for (int dot : {5, 11})
        QCOMPARE(int(seenAt(image, {x, double(G::Margin + dot * G::Unit)})), int(Seen::Lit));
    // Without it, dim.
    const QImage still = render({"--message", "1234", "--digits", "4", "--board", "ht16k33-4"});
    QCOMPARE(int(seenAt(still, {x, double(G::Margin + 5 * G::Unit)})), int(Seen::Dim));
}

QTEST_GUILESS_MAIN(tst_SvgPictures)
#include "tst_svg_pictures.moc"
