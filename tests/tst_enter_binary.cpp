// SPDX-License-Identifier: MIT
#include "binary_entry.h"
#include "bit_button.h"
#include "form1.h"
#include "window_controls.h"
#include "window_fixture.h"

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
// segments b and f dark (00100010, "22"), display bits 2 and 7 lit (10000100, "84").
const fixture::Clicks Fixture{{1, 5}, {2, 7}};

// The segment half shows the byte given; the display half, never touched by an entry,
// still shows the fixture's.
[[nodiscard]] bool windowShows(Form1 &form, const QString &segmentBinary, const QString &segmentHex)
{
    const QStringList expected{segmentBinary, segmentHex, "10000100", "84"};
    return QTest::qCompare(fixture::readouts(form), expected, "readouts", "expected", __FILE__,
                           __LINE__) &&
           fixture::facesShow(form, segmentBinary, expected[2]);
}

// The binary entry's modal dialog while one is open, otherwise null.
QInputDialog *openPrompt()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QInputDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Clicks the segment binary readout and, from a zero timer started before the click, hands
// the modal prompt that opens to act, then rejects it if act left it open. False, with the
// failure recorded, if no prompt could be found within 5 s: then any modal window is
// rejected, so the click's modal loop ends instead of waiting for CTest's time-out.
[[nodiscard]] bool clickAndActOnPrompt(Form1 &form, const std::function<void(QInputDialog *)> &act)
{
    QObject timers; // the retries end with this function
    int attempts = 0;
    bool found = false;
    std::function<void()> work = [&] {
        QInputDialog *dialog = openPrompt();
        if (!dialog) {
            if (++attempts < 500) {
                QTimer::singleShot(10, &timers, work);
            } else if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *other = qobject_cast<QDialog *>(modal))
                    other->reject();
                else
                    modal->close();
            }
            return;
        }
        found = true;
        act(dialog);
        if (dialog->isVisible()) // never leave a modal loop behind
            dialog->reject();
    };
    QTimer::singleShot(0, &timers, work);
    QTest::mouseClick(labelControl(form, 1), Qt::LeftButton);
    if (!found)
        QTest::qFail("no binary prompt (QInputDialog) was found after the click", __FILE__,
                     __LINE__);
    return found;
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
    fixture::answerPrompts(form, typed, prompts);
    QVERIFY(fixture::showWith(form, Fixture));
    QVERIFY(windowShows(form, "00100010", "22"));

    QTest::mouseClick(labelControl(form, 1), Qt::LeftButton);
    QCOMPARE(prompts, 1);
    QVERIFY(windowShows(form, segmentBinary, segmentHex));

    // The entry leaves the window as clickable as before: a segment click still toggles.
    QTest::mouseClick(ledButton(form, 7), Qt::LeftButton);
    QCOMPARE(labelControl(form, 1)->text().front(), segmentBinary.front() == u'1' ? u'0' : u'1');
}

void tst_EnterBinary::onlyLabel1TakesAnEntry()
{
    Form1 form;
    int prompts = 0;
    fixture::answerPrompts(form, QStringLiteral("1111"), prompts);
    QVERIFY(fixture::showWith(form, Fixture));

    for (QLabel *label : {labelControl(form, 2), labelControl(form, 3), labelControl(form, 4)}) {
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseDClick(label, Qt::LeftButton);
    }
    QTest::mouseClick(labelControl(form, 1), Qt::RightButton);
    QCOMPARE(prompts, 0);
    QVERIFY(windowShows(form, "00100010", "22"));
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
    // Too long to be an entry. A field cut to eight characters would make it "11111111" and
    // accept it; Qt's default limit (32767) keeps it whole, so it reaches the check.
    QTest::newRow("nine digits whole") << "111111111" << int(Qt::Key_Return) << "00100010"
                                       << "22";
}

// Drives Qt's own input dialog: record what it shows, type and press the key.
void tst_EnterBinary::realDialog()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, segmentBinary);
    QFETCH(QString, segmentHex);

    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));

    QString title, prompt, initialText, fieldText;
    QVERIFY(clickAndActOnPrompt(form, [&](QInputDialog *dialog) {
        title = dialog->windowTitle();
        prompt = dialog->labelText();
        initialText = dialog->textValue();
        auto *field = dialog->findChild<QLineEdit *>();
        QTest::keyClicks(field, typed);
        fieldText = field->text();
        QTest::keyClick(field, Qt::Key(key));
    }));
    QCOMPARE(title, QStringLiteral("Enter a Binary Number"));
    QCOMPARE(prompt, QStringLiteral("Enter a Binary Number:"));
    QVERIFY(initialText.isEmpty());
    QCOMPARE(fieldText, typed);
    QVERIFY(windowShows(form, segmentBinary, segmentHex));
}

// Qt's own Wayland decorations centre the title, drawn at 14 pixels, between the icon (3 + 5 +
// 22 + 5 pixels from the left) and the three buttons (8 + 3 x 18 + 2 x 5 + 5 from the right,
// 6 pixels of sides added to the window's width): the prompt needs the title's width plus 148
// pixels, or the title is cut ("Enter a Binary Nur").
void tst_EnterBinary::promptShowsItsWholeTitle()
{
    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    int width = 0;
    QString title;
    QVERIFY(clickAndActOnPrompt(form, [&](QInputDialog *dialog) {
        width = dialog->width();
        title = dialog->windowTitle();
    }));
    QFont decorationFont = form.font();
    decorationFont.setPixelSize(14);
    QCOMPARE_GE(width, QFontMetrics(decorationFont).horizontalAdvance(title) + 148);
}

QTEST_MAIN(tst_EnterBinary)
#include "tst_enter_binary.moc"
