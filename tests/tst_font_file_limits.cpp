// SPDX-License-Identifier: MIT
// Font files at the size limit, one of each shape a reader may be slow or wrong on: each
// gets its right answer, from the bytes and from a file on disk. (Their cost per byte is
// the benchmark's: bench/font_bench.cpp.)
#include "font_file.h"
#include "font_file_shapes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_FontFileLimits : public QObject
{
    Q_OBJECT

private slots:
    void eachShapeGetsItsAnswer_data();
    void eachShapeGetsItsAnswer();
};

void tst_FontFileLimits::eachShapeGetsItsAnswer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("characters");
    for (const font_file_shapes::Shape &shape : font_file_shapes::shapes()) {
        QTest::newRow(shape.name) << QByteArray::fromStdString(shape.bytes)
                                  << QString::fromStdString(shape.answer) << int(shape.characters);
    }
}

void tst_FontFileLimits::eachShapeGetsItsAnswer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, answer);
    QFETCH(int, characters);
    QVERIFY(bytes.size() <= qsizetype(FontFileMaxBytes) || answer.startsWith("larger than"));

    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    const Result<Font> parsed = parseFontFile(std::string_view(bytes.data(), bytes.size()));
    const Result<Font> read = readFontFile(path.toStdString());
    if (answer.isEmpty()) {
        QVERIFY2(parsed.ok(), parsed.ok() ? "" : parsed.error().c_str());
        QVERIFY2(read.ok(), read.ok() ? "" : read.error().c_str());
        QCOMPARE(int(parsed->characters().size()), characters);
        QVERIFY(sameFont(*parsed, *read));
    } else {
        QVERIFY(!parsed.ok());
        QVERIFY(!read.ok());
        QCOMPARE(QString::fromStdString(parsed.error()), answer);
        QCOMPARE(QString::fromStdString(read.error()), path + QStringLiteral(": ") + answer);
    }
}

QTEST_GUILESS_MAIN(tst_FontFileLimits)
#include "tst_font_file_limits.moc"
