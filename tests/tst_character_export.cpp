// SPDX-License-Identifier: MIT
// Export from the character table: a font with characters of the user's own, written for the
// saved wiring in each format and read back by the real toolchains (gcc, g++, python3,
// iverilog, ghdl), against codes worked out here from the segment letters and bit order.
#include "bit_button.h"
#include "character_table_window.h"
#include "code_toolchains.h"
#include "form1.h"
#include "modal_answer.h"
#include "wiring_settings.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class tst_CharacterExport : public QObject
{
    Q_OBJECT

private slots:
    void exportedTableReadsBack_data();
    void exportedTableReadsBack();
    void exportFromTheKeyboardThroughTheFileDialog();
};

namespace
{

// The user's font: a few built-in characters, one redrawn, and new ones, among them the
// quote and the backslash that every language must carry. 'Z' (Outside) is not in it.
const QByteArray FontFile = R"({"format": "ledlumbix-font", "version": 1, "characters": [
    {"character": "0", "segments": "abcdef"},
    {"character": "7", "segments": "abcf"},
    {"character": "*", "segments": "abfg"},
    {"character": "Y", "segments": "bcdfg"},
    {"character": "\"", "segments": "bf"},
    {"character": "\\", "segments": "cfg"},
    {"character": " ", "segments": ""}]})";

Setup setupFor(const QString &bitOrder, bool cathode)
{
    return {bitOrder,
            cathode,
            {{'0', "abcdef"},
             {'7', "abcf"},
             {'*', "abfg"},
             {'Y', "bcdfg"},
             {'"', "bf"},
             {'\\', "cfg"},
             {' ', ""}}};
}

bool writeFontFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(FontFile) == FontFile.size();
}

// The main window with the wiring saved, and its table opened from the font file.
CharacterTableWindow *openTable(Form1 &form, const QTemporaryDir &dir, const Setup &setup)
{
    auto settings = std::make_unique<WiringSettings>(dir.filePath("wiring.conf"));
    const Result<Wiring> wiring =
        Wiring::parse(setup.bitOrder.toStdString(),
                      setup.cathode ? Polarity::CommonCathode : Polarity::CommonAnode);
    if (!wiring || !settings->save(*wiring).isEmpty())
        return nullptr;
    form.setWiringSettings(std::move(settings));
    form.show();
    std::unique_ptr<QMenu> menu(form.createContextMenu(form.LED[0]->geometry().center()));
    for (QAction *action : menu->actions())
        if (action->text().remove(u'&') == QStringLiteral("Character table..."))
            action->trigger();
    CharacterTableWindow *table = form.characterTable();
    if (!table || !writeFontFile(dir.filePath("mine.json")) ||
        !table->openFile(dir.filePath("mine.json")))
        return nullptr;
    return table;
}

// Every character's code as the program read it back, and "none" or dark outside the font.
QString readBackMismatch(const QByteArray &output, const Setup &setup, bool hardware)
{
    const QMap<int, QString> readBack = readBackCodes(output);
    if (readBack.size() != setup.characters.size() + 1)
        return QStringLiteral("read back %1 lines:\n%2")
            .arg(readBack.size())
            .arg(QString::fromLatin1(output));
    for (const auto &[character, letters] : setup.characters) {
        const QString expected = hex2(expectedCode(setup, letters));
        if (readBack.value(character) != expected)
            return QStringLiteral("'%1' read back as %2, expected %3")
                .arg(QString(QLatin1Char(character)), readBack.value(character), expected);
    }
    const QString outside = hardware ? (setup.cathode ? "00" : "ff") : "none";
    if (readBack.value(Outside) != outside)
        return QStringLiteral("outside the font: %1").arg(readBack.value(Outside));
    return {};
}

} // namespace

void tst_CharacterExport::exportedTableReadsBack_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<bool>("cathode");
    for (const char *language : {"c", "c++", "python", "verilog", "vhdl", "text"}) {
        QTest::addRow("%s, common cathode board", language)
            << language << "dp,g,f,e,d,c,b,a" << true;
        QTest::addRow("%s, anode, routed", language) << language << "c,dp,d,e,g,f,a,b" << false;
    }
}

void tst_CharacterExport::exportedTableReadsBack()
{
    QFETCH(QString, language);
    QFETCH(QString, bitOrder);
    QFETCH(bool, cathode);
    const Setup setup = setupFor(bitOrder, cathode);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Form1 form;
    CharacterTableWindow *table = openTable(form, dir, setup);
    QVERIFY(table);

    const bool c = language == u"c" || language == u"c++";
    const CodeFormat format = c                        ? CodeFormat::C
                              : language == u"python"  ? CodeFormat::Python
                              : language == u"verilog" ? CodeFormat::Verilog
                              : language == u"vhdl"    ? CodeFormat::Vhdl
                                                       : CodeFormat::Text;
    const QString suffix = c                        ? "h"
                           : language == u"python"  ? "py"
                           : language == u"verilog" ? "v"
                           : language == u"vhdl"    ? "vhd"
                                                    : "txt";
    const QString path = dir.filePath("seven_segment_codes." + suffix);
    QVERIFY(table->exportTo(path, format));

    if (language == u"text") {
        // For people: the character, the bits and the hex byte. '*' is a b f g, worked by hand:
        // cathode dp..a lights bits 6 5 1 0; routed anode darkens bits 3 2 1 0 (g f a b).
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const QByteArray star = cathode ? "'*'  01100011  63\n" : "'*'  11110000  F0\n";
        QVERIFY2(text.contains(star), text.constData());
        QCOMPARE(text.count('\n'), 3 + setup.characters.size());
        return;
    }

    QByteArray output;
    QString failure;
    bool ran = false;
    if (c)
        ran = buildAndRunC(dir.path(), language == u"c++", output, failure);
    else if (language == u"python")
        ran = runPython(dir.path(), setup, output, failure);
    else if (language == u"verilog")
        ran = simulateVerilog(dir.path(), setup, output, failure);
    else
        ran = simulateVhdl(dir.path(), setup, output, failure);
    QVERIFY2(ran, qPrintable(failure));
    const QString mismatch = readBackMismatch(output, setup, !c && language != u"python");
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Ctrl+E, a file type and a name typed without its suffix, Return: the file gets the type's
// suffix and the type's language.
void tst_CharacterExport::exportFromTheKeyboardThroughTheFileDialog()
{
    const Setup setup = setupFor("dp,g,f,e,d,c,b,a", true);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Form1 form;
    CharacterTableWindow *table = openTable(form, dir, setup);
    QVERIFY(table);
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));

    QStringList filters;
    auto answered = answerNextModal<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        dialog->selectNameFilter(QStringLiteral("Python module (*.py)"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("seven_segment_codes"));
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) // never leave a modal loop behind
            dialog->reject();
    });
    QTest::keyClick(table, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(*answered);
    QCOMPARE(filters, QStringList({"C header (*.h)", "Python module (*.py)", "Verilog module (*.v)",
                                   "VHDL entity (*.vhd)", "Text table (*.txt)"}));
    QVERIFY(QFile::exists(dir.filePath("seven_segment_codes.py")));

    QByteArray output;
    QString failure;
    QVERIFY2(runPython(dir.path(), setup, output, failure), qPrintable(failure));
    const QString mismatch = readBackMismatch(output, setup, false);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

QTEST_MAIN(tst_CharacterExport)
#include "tst_character_export.moc"
