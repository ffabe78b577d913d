// SPDX-License-Identifier: MIT
// The installed theme icons against the icon the program's windows show.
#include "app_icon.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

// Tests that the installed icon files match the icon the program's windows show, found under a
// path fixed when the test is built.
class tst_InstallIcon : public QObject
{
    Q_OBJECT

private slots:
    void pngIsTheWindowIcon();
    void svgIsSquareInTheWindowIconsColours();
};

namespace
{

// Built from LUMBIX_INSTALL_PREFIX at compile time, so both tests need the icons already installed
// there.
const QString iconsDir = QStringLiteral(LUMBIX_INSTALL_PREFIX "/share/icons/hicolor/");

} // namespace

// A launcher and the running window must show the same 32 x 32 picture.
void tst_InstallIcon::pngIsTheWindowIcon()
{
    const QImage installed(iconsDir + QStringLiteral("32x32/apps/org.example.LedLumbix.png"));
    const QImage shown = applicationIcon().pixmap(32, 32).toImage();
    QVERIFY(!shown.isNull());
    // Both images are converted to ARGB32 first, so a picture equal pixel for pixel passes even if
    // the PNG loads in another format.
    QCOMPARE(installed.convertToFormat(QImage::Format_ARGB32),
             shown.convertToFormat(QImage::Format_ARGB32));
}

// The scalable art is drawn by hand; catch it drifting from the pixel icon's palette or grid.
void tst_InstallIcon::svgIsSquareInTheWindowIconsColours()
{
    const QImage shown = applicationIcon().pixmap(32, 32).toImage();
    QSet<QString> iconColours;
    // HexRgb drops alpha, so a fully transparent pixel still adds its RGB to the set.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            iconColours.insert(shown.pixelColor(x, y).name(QColor::HexRgb).toUpper());

    QFile svg(iconsDir + QStringLiteral("scalable/apps/org.example.LedLumbix.svg"));
    QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(svg.fileName()));
    QXmlStreamReader xml(&svg);
    QSet<QString> svgColours;
    QString viewBox;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("svg"))
            viewBox = attributes.value(QLatin1String("viewBox")).toString();
        // Only fill and stroke attributes are counted. Each value is upper-cased to match the
        // icon's names, so a value such as "none" is kept as "NONE".
        for (const auto name : {QLatin1String("fill"), QLatin1String("stroke")}) {
            if (attributes.hasAttribute(name))
                svgColours.insert(attributes.value(name).toString().toUpper());
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(viewBox, QStringLiteral("0 0 32 32"));
    // Sets have no order; sorted lists make a failing comparison print both in a stable order.
    QStringList svgList(svgColours.cbegin(), svgColours.cend());
    QStringList iconList(iconColours.cbegin(), iconColours.cend());
    svgList.sort();
    iconList.sort();
    QCOMPARE(svgList, iconList);
}

QTEST_MAIN(tst_InstallIcon)
#include "tst_install_icon.moc"
