// SPDX-License-Identifier: MIT
#include "binary_entry.h"
#include "bit_button.h"
#include "form1.h"
#include "window_probe.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

class tst_EnterBinary : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void entryThroughTheWindow_data();
    void entryThroughTheWindow();
    void onlyLabel1TakesAnEntry();
    void realDialog_data();
    void realDialog();
    void promptShowsItsWholeTitle();
};

namespace
{

// A window that is not in its reset state, so "nothing changed" cannot pass by accident:
// segments b and g dark (00100010, "22"), display bits 2 and 7 lit (10000100, "84").
void makeFixture(Form1 &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int i : {1, 5})
        QTest::mouseClick(form.LED[i], Qt::LeftButton);
    for (int i : {2, 7})
        QTest::mouseClick(form.Display[i], Qt::LeftButton);
    QCOMPARE(form.Label1->text(), QStringLiteral("00100010"));
    QCOMPARE(form.Label3->text(), QStringLiteral("10000100"));
}

void compareWindow(Form1 &form, const QString &segmentBinary, const QString &segmentHex)
{
    QCOMPARE(form.Label1->text(), segmentBinary);
    QCOMPARE(form.Label2->text(), segmentHex);
    // The display half is never touched by an entry.
    QCOMPARE(form.Label3->text(), QStringLiteral("10000100"));
    QCOMPARE(form.Label4->text(), QStringLiteral("84"));
    const QImage image = probe::grabWindow(&form);
    for (int i = 0; i < 8; ++i) {
        const bool segmentSet = segmentBinary.at(7 - i) == u'1';
        QCOMPARE(probe::centreColour(image, form.LED[i]), segmentSet ? probe::Unlit : probe::Lit);
        const bool displaySet = i == 2 || i == 7;
        QCOMPARE(probe::centreColour(image, form.Display[i]),
                 displaySet ? probe::Lit : probe::Unlit);
    }
}

} // namespace

void tst_EnterBinary::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // null: rejected

    QTest::newRow("101 is widened") << "101"
                                    << "00000101";
    QTest::newRow("one digit") << "1"
                               << "00000001";
    QTest::newRow("eight ones") << "11111111"
                                << "11111111";
    QTest::newRow("eight zeros") << "00000000"
                                 << "00000000";
    QTest::newRow("160") << "10100000"
                         << "10100000";
    QTest::newRow("seven digits") << "1010101"
                                  << "01010101";
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("nine digits") << "111111111" << QString();
    QTest::newRow("nine zeros") << "000000000" << QString();
    QTest::newRow("a 2 after widening") << "12" << QString();
    QTest::newRow("leading space") << " 101" << QString();
    QTest::newRow("trailing space") << "101 " << QString();
    QTest::newRow("trailing newline") << "101\n" << QString();
    QTest::newRow("sign") << "+101" << QString();
    QTest::newRow("minus") << "-1" << QString();
    QTest::newRow("prefix") << "0b101" << QString();
    QTest::newRow("hex digits") << "A0" << QString();
    QTest::newRow("Arabic-Indic one zero") << QStringLiteral("\u0661\u0660") << QString();
    QTest::newRow("full-width one") << QStringLiteral("\uFF11") << QString();
    QTest::newRow("superscript one") << QStringLiteral("\u00B9") << QString();
    QTest::newRow("NUL alone") << QString(QChar(u'\0')) << QString();
    QTest::newRow("NUL inside") << QStringLiteral("1") + QChar(u'\0') + QStringLiteral("1")
                                << QString();
    QTest::newRow("very long") << QString(100000, u'1') << QString();
}

void tst_EnterBinary::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const std::optional<QString> entry = ParseBinaryEntry(text);
    if (expected.isNull()) {
        QVERIFY2(!entry, qPrintable(entry.value_or(QString())));
    } else {
        QVERIFY(entry);
        QCOMPARE(*entry, expected);
    }
}

void tst_EnterBinary::entryThroughTheWindow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("segmentBinary");
    QTest::addColumn<QString>("segmentHex");

    QTest::newRow("101") << "101"
                         << "00000101"
                         << "05";
    QTest::newRow("all segments dark") << "11111111"
                                       << "11111111"
                                       << "0FF";
    QTest::newRow("all segments lit") << "00000000"
                                      << "00000000"
                                      << "00";
    QTest::newRow("160") << "10100000"
                         << "10100000"
                         << "0A0";
    QTest::newRow("159") << "10011111"
                         << "10011111"
                         << "9F";
    QTest::newRow("cancelled") << QString() << "00100010"
                               << "22";
    QTest::newRow("OK on an empty field") << ""
                                          << "00100010"
                                          << "22";
    QTest::newRow("nine digits") << "111111111"
                                 << "00100010"
                                 << "22";
    QTest::newRow("12") << "12"
                        << "00100010"
                        << "22";
    QTest::newRow("leading space") << " 101"
                                   << "00100010"
                                   << "22";
}

void tst_EnterBinary::entryThroughTheWindow()
{
    QFETCH(QString, typed);
    QFETCH(QString, segmentBinary);
    QFETCH(QString, segmentHex);

    Form1 form;
    int prompts = 0;
    form.setTextPrompt([&] {
        ++prompts;
        return typed;
    });
    makeFixture(form);

    QTest::mouseClick(form.Label1, Qt::LeftButton);
    QCOMPARE(prompts, 1);
    compareWindow(form, segmentBinary, segmentHex);

    // The entry leaves the window as clickable as before: a segment click still toggles.
    QTest::mouseClick(form.LED[7], Qt::LeftButton);
    QCOMPARE(form.Label1->text().front(), segmentBinary.front() == u'1' ? u'0' : u'1');
}

void tst_EnterBinary::onlyLabel1TakesAnEntry()
{
    Form1 form;
    int prompts = 0;
    form.setTextPrompt([&] {
        ++prompts;
        return QStringLiteral("1111");
    });
    makeFixture(form);

    for (QLabel *label : {form.Label2, form.Label3, form.Label4}) {
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseDClick(label, Qt::LeftButton);
    }
    QTest::mouseClick(form.Label1, Qt::RightButton);
    QCOMPARE(prompts, 0);
    compareWindow(form, QStringLiteral("00100010"), QStringLiteral("22"));
}

void tst_EnterBinary::realDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("segmentBinary");
    QTest::addColumn<QString>("segmentHex");

    QTest::newRow("101 and Return") << "101" << int(Qt::Key_Return) << "00000101"
                                    << "05";
    QTest::newRow("Escape cancels") << "11" << int(Qt::Key_Escape) << "00100010"
                                    << "22";
    // The field must not cut a long entry to eight characters and so accept it.
    QTest::newRow("nine digits whole") << "111111111" << int(Qt::Key_Return) << "00100010"
                                       << "22";
}

// Drives Qt's own input dialog: from a zero timer started before the click, find the
// modal dialog, record what it shows, type and press the key.
void tst_EnterBinary::realDialog()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, segmentBinary);
    QFETCH(QString, segmentHex);

    Form1 form;
    makeFixture(form);

    QString title, prompt, initialText, fieldText;
    int attempts = 0;
    std::function<void()> work = [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++attempts < 500)
                QTimer::singleShot(10, &form, work);
            return;
        }
        title = dialog->windowTitle();
        prompt = dialog->labelText();
        initialText = dialog->textValue();
        auto *field = dialog->findChild<QLineEdit *>();
        QTest::keyClicks(field, typed);
        fieldText = field->text();
        QTest::keyClick(field, Qt::Key(key));
        if (dialog->isVisible()) // never leave a modal loop behind
            dialog->reject();
    };
    QTimer::singleShot(0, &form, work);
    QTest::mouseClick(form.Label1, Qt::LeftButton);

    QCOMPARE(title, QStringLiteral("Enter a Binary Number"));
    QCOMPARE(prompt, QStringLiteral("Enter a Binary Number:"));
    QVERIFY(initialText.isEmpty());
    QCOMPARE(fieldText, typed);
    compareWindow(form, segmentBinary, segmentHex);
}

// Qt's own Wayland decorations centre the title, drawn at 14 pixels, between the icon (3 + 5 +
// 22 + 5 pixels from the left) and the three buttons (8 + 3 x 18 + 2 x 5 + 5 from the right,
// 6 pixels of sides added to the window's width): the prompt needs the title's width plus 148
// pixels, or the title is cut ("Enter a Binary Nur").
void tst_EnterBinary::promptShowsItsWholeTitle()
{
    Form1 form;
    makeFixture(form);
    int width = 0;
    QString title;
    int attempts = 0;
    std::function<void()> work = [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++attempts < 500)
                QTimer::singleShot(10, &form, work);
            return;
        }
        width = dialog->width();
        title = dialog->windowTitle();
        dialog->reject();
    };
    QTimer::singleShot(0, &form, work);
    QTest::mouseClick(form.Label1, Qt::LeftButton);

    QVERIFY2(!title.isEmpty(), "no prompt was seen");
    QFont decorationFont = form.font();
    decorationFont.setPixelSize(14);
    QCOMPARE_GE(width, QFontMetrics(decorationFont).horizontalAdvance(title) + 148);
}

QTEST_MAIN(tst_EnterBinary)
#include "tst_enter_binary.moc"
