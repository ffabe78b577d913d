// SPDX-License-Identifier: MIT
// PNG pictures exported from the windows, read back pixel by pixel at the places of each
// digit's bars and point: lit where the character lights them, dim where it does not. The
// layout is the SVG pictures' (PictureGeometry); the characters' segments are the usual ones
// ('7' = a b c), written here by hand.
#include "board.h"
#include "character_table_window.h"
#include "message_window.h"
#include "picture_pixels.h"
#include "png_picture.h"
#include "svg_picture.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

class tst_PngPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableOfTheBuiltInFont();
    void rotatedBoardIsDrawnMounted();
    void messageWithItsColon();
    void saveBeyondTheFileSizeLimitSaysSo();

private:
    QImage exportTable(const Wiring &wiring);
    QTemporaryDir m_dir;
    int m_pictures = 0;
};

namespace
{

using namespace picture_pixels;
using G = PictureGeometry;

Wiring boardWiring(const char *name)
{
    return (*boardNamed(name))->wiring();
}

} // namespace

void tst_PngPictures::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QImage tst_PngPictures::exportTable(const Wiring &wiring)
{
    CharacterTableWindow window({[](const SegmentCharacter &) {}, [] { return SegmentSet(); },
                                 [wiring] { return wiring; }});
    const QString path = m_dir.filePath(QStringLiteral("%1.png").arg(++m_pictures));
    if (!window.exportPictureTo(path))
        return {};
    return QImage(path);
}

// The built-in font, as the character table starts: the hexadecimal digits, then the letters
// and signs, 16 a row.
void tst_PngPictures::tableOfTheBuiltInFont()
{
    const QImage image = exportTable(boardWiring("tm1637"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), 2 * G::Margin + 16 * G::CellWidth);
    QCOMPARE(image.height(), 2 * G::Margin + 3 * G::CellHeight);
    const QList<QStringList> rows{
        // 0 to 9, A b C d E F
        {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg",
         "abcefg", "cdefg", "adef", "bcdeg", "adefg", "aefg"},
        // c G H h J L n o P r S t U u y -
        {"deg", "acdef", "bcefg", "cefg", "bcde", "def", "ceg", "cdeg", "abefg", "eg", "acdfg",
         "defg", "bcdef", "cde", "bcdfg", "g"},
        // _ = space
        {"d", "dg", ""},
    };
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column) {
            const QString fault = litFault(image, column, row, rows.at(row).at(column));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }
    // The common-anode wiring of the window's own digit draws the same picture.
    const QImage anode = exportTable(Wiring::window());
    QVERIFY(!anode.isNull());
    QVERIFY(litFault(anode, 7, 0, "abc").isEmpty());
    QVERIFY(litFault(anode, 5, 1, "def").isEmpty());
}

// A digit mounted upside down shows upright characters once lit by its codes; its point is at
// the top left, and nothing is drawn where an upright digit keeps its point.
void tst_PngPictures::rotatedBoardIsDrawnMounted()
{
    const QImage image = exportTable(boardWiring("max7219").oriented(Orientation::Rotated));
    QVERIFY(!image.isNull());
    // '7' (row 0, column 7) and 'L' (row 1, column 5).
    for (const auto &[column, row, letters] :
         {std::tuple{7, 0, "abc"}, std::tuple{5, 1, "def"}, std::tuple{8, 0, "abcdefg"}}) {
        for (const auto &[segment, place] : Places) {
            if (segment == 'p')
                continue;
            const Seen expected =
                QString(letters).contains(QLatin1Char(segment)) ? Seen::Lit : Seen::Dim;
            QCOMPARE(int(seenAt(image, pixel(column, row, place))), int(expected));
        }
        QCOMPARE(int(seenAt(image, pixel(column, row, {10, 14.8}))), int(Seen::Background));
        QCOMPARE(int(seenAt(image, pixel(column, row, {0, 1.2}))), int(Seen::Dim));
    }
}

// "12:3.4" on a four-digit HT16K33 backpack, typed into the Message window and exported.
void tst_PngPictures::messageWithItsColon()
{
    MessageWindow window({[] { return Font::builtIn(); }, [] { return Wiring::window(); }});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *module = window.findChild<QComboBox *>(QStringLiteral("module"));
    auto *text = window.findChild<QLineEdit *>(QStringLiteral("text"));
    QVERIFY(module && text);
    module->setCurrentIndex(module->findText(QStringLiteral("ht16k33-4"), Qt::MatchStartsWith));
    QTest::keyClicks(text, QStringLiteral("12:3.4"));
    const QString path = m_dir.filePath(QStringLiteral("message.png"));
    QVERIFY(window.exportTo(path, std::nullopt));
    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(2 * G::Margin + 4 * G::CellWidth, 2 * G::Margin + G::CellHeight));
    const QStringList lit{"bc", "abdeg", "abcdgp", "bcfg"};
    for (int column = 0; column < lit.size(); ++column) {
        const QString fault = litFault(image, column, 0, lit.at(column));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // The colon's two dots, between the second digit and the third.
    const double x = G::Margin + 2 * G::CellWidth - (G::CellWidth - G::DigitWidth) / 2.0;
    for (int dot : {5, 11})
        QCOMPARE(int(seenAt(image, {x, double(G::Margin + dot * G::Unit)})), int(Seen::Lit));

    // Without it, dim; and "1234" as the SVG the command line draws has it, in the same
    // places.
    text->clear();
    QTest::keyClicks(text, QStringLiteral("1234"));
    QVERIFY(window.exportTo(path, std::nullopt));
    const QImage still(path);
    QCOMPARE(int(seenAt(still, {x, double(G::Margin + 5 * G::Unit)})), int(Seen::Dim));
    QVERIFY(litFault(still, 2, 0, "abcdg").isEmpty());
}

// Past a file-size limit (ulimit -f) the save fails and says why in the user's words (Qt's
// own text there is "Unknown error"), the old file left whole and nothing beside it.
void tst_PngPictures::saveBeyondTheFileSizeLimitSaysSo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kept.png"));
    const QByteArray oldBytes("the old picture");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(oldBytes) == oldBytes.size());
    old.close();
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::green);

    struct rlimit oldLimit {
    };
    QVERIFY(getrlimit(RLIMIT_FSIZE, &oldLimit) == 0);
    // As main() does: a write past the limit fails with EFBIG instead of raising SIGXFSZ.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = oldLimit;
    small.rlim_cur = 32;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const QString message = savePngAtomically(path, image);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(message,
             path +
                 QStringLiteral(": cannot be saved: the file would be larger than the size limit"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), oldBytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.png"});
}

QTEST_MAIN(tst_PngPictures)
#include "tst_png_pictures.moc"
