// SPDX-License-Identifier: MIT
// The main window's context menus: copying the bytes out, and the digit's character presets.
#include "bit_button.h"
#include "form1.h"
#include "form2.h"
#include "window_probe.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

class tst_ContextMenus : public QObject
{
    Q_OBJECT

private slots:
    void menuForEachPlace_data();
    void menuForEachPlace();
    void copyPutsTheByteOnTheClipboard_data();
    void copyPutsTheByteOnTheClipboard();
    void showCharacterSetsTheSegments_data();
    void showCharacterSetsTheSegments();
    void showCharacterWorkedExamples_data();
    void showCharacterWorkedExamples();
    void rightButtonPopsUpTheMenu();
    void menuKeyAndShiftF10OnAFocusedButton();
    void rightButtonNeverClicks();
    void noMenuWhileTheAboutWindowIsOpen();
};

namespace
{

const QString Sentinel = QStringLiteral("clipboard untouched");

// An action's text as shown, without its "&" mnemonic marker.
QString shown(const QAction *action)
{
    return action->iconText();
}

// The entries for the user's board end in the saved wiring, "(anode, dp g f e d c b a)";
// that part is tst_wiring_menus' business, so this test runs with any wiring saved.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << shown(action).section(QStringLiteral(" ("), 0, 0);
    return texts;
}

QAction *findAction(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && shown(action) == text)
            return action;
    return nullptr;
}

QStringList readouts(const Form1 &form)
{
    return {form.Label1->text(), form.Label2->text(), form.Label3->text(), form.Label4->text()};
}

void showAndWait(Form1 &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

// Clicks the bits of value into one half: LED(i) or Display(i) for each bit i set.
void clickValue(std::array<BitButton *, 8> &buttons, int value)
{
    for (int i = 0; i < 8; ++i)
        if (value & (1 << i))
            QTest::mouseClick(buttons[i], Qt::LeftButton);
}

QPoint centreOf(QWidget *child)
{
    return child->geometry().center();
}

// A point on the digit's black panel that no button covers, and one on the display row's.
const QPoint DigitPanel(20, 20);
const QPoint DisplayPanel(12, 200);

// Chooses text in the context menu at pos, as a click on that menu entry would.
void choose(Form1 &form, QPoint pos, const QStringList &path)
{
    std::unique_ptr<QMenu> menu(form.createContextMenu(pos));
    QVERIFY(menu);
    QMenu *level = menu.get();
    for (qsizetype step = 0; step < path.size(); ++step) {
        QAction *action = findAction(level, path[step]);
        QVERIFY2(action, qPrintable(path[step]));
        if (step + 1 < path.size()) {
            level = action->menu();
            QVERIFY(level);
        } else {
            action->trigger();
        }
    }
}

QString clipboardAfter(Form1 &form, QPoint pos, const QString &entry)
{
    QGuiApplication::clipboard()->setText(Sentinel);
    choose(form, pos, {entry});
    return QGuiApplication::clipboard()->text();
}

QMenu *openPopup()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

const QStringList ReadoutBinaryMenu{"Copy"};
const QStringList ReadoutHexMenu{"Copy", "Copy as C literal", "Copy as decimal"};
const QStringList DisplayRowMenu{"Copy binary", "Copy hexadecimal", "Copy as C literal",
                                 "Copy as decimal"};
const QStringList DigitMenu = QStringList{"Show character", "Character table"} + DisplayRowMenu +
                              QStringList{"Wiring", "Copy code for board", "Copy code table"};

} // namespace

void tst_ContextMenus::menuForEachPlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("entries"); // empty: no menu there

    QTest::newRow("Label1") << "Label1" << ReadoutBinaryMenu;
    QTest::newRow("Label2") << "Label2" << ReadoutHexMenu;
    QTest::newRow("Label3") << "Label3" << ReadoutBinaryMenu;
    QTest::newRow("Label4") << "Label4" << ReadoutHexMenu;
    QTest::newRow("segment a") << "LED0" << DigitMenu;
    QTest::newRow("segment g") << "LED6" << DigitMenu;
    QTest::newRow("point") << "LED7" << DigitMenu;
    QTest::newRow("digit panel") << "digit panel" << DigitMenu;
    QTest::newRow("display bit 0") << "Display0" << DisplayRowMenu;
    QTest::newRow("display bit 7") << "Display7" << DisplayRowMenu;
    QTest::newRow("display panel") << "display panel" << DisplayRowMenu;
    QTest::newRow("?") << "Command1" << QStringList{};
    QTest::newRow("window background") << "background" << QStringList{};
    QTest::newRow("double rule") << "rule" << QStringList{};
}

void tst_ContextMenus::menuForEachPlace()
{
    QFETCH(QString, place);
    QFETCH(QStringList, entries);

    Form1 form;
    const QMap<QString, QPoint> points{
        {"Label1", centreOf(form.Label1)},       {"Label2", centreOf(form.Label2)},
        {"Label3", centreOf(form.Label3)},       {"Label4", centreOf(form.Label4)},
        {"LED0", centreOf(form.LED[0])},         {"LED6", centreOf(form.LED[6])},
        {"LED7", centreOf(form.LED[7])},         {"digit panel", DigitPanel},
        {"Display0", centreOf(form.Display[0])}, {"Display7", centreOf(form.Display[7])},
        {"display panel", DisplayPanel},         {"Command1", centreOf(form.Command1)},
        {"background", QPoint(4, 140)},          {"rule", QPoint(70, 178)}};
    QVERIFY(points.contains(place));
    std::unique_ptr<QMenu> menu(form.createContextMenu(points[place]));
    if (entries.isEmpty()) {
        QVERIFY(!menu);
        return;
    }
    QVERIFY(menu);
    QCOMPARE(actionTexts(menu.get()), entries);
    if (QAction *show = findAction(menu.get(), QStringLiteral("Show character"))) {
        QVERIFY(show->menu());
        QCOMPARE(actionTexts(show->menu()), QStringList({"0", "1", "2", "3", "4", "5", "6", "7",
                                                         "8", "9", "A", "b", "C", "d", "E", "F"}));
    }
}

void tst_ContextMenus::copyPutsTheByteOnTheClipboard_data()
{
    QTest::addColumn<bool>("displayHalf");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("cLiteral");
    QTest::addColumn<QString>("decimal");

    struct Row {
        int value;
        const char *binary, *hex, *cLiteral, *decimal;
    };
    const Row rows[] = {
        {0, "00000000", "00", "0x00", "0"},      {15, "00001111", "0F", "0x0F", "15"},
        {16, "00010000", "10", "0x10", "16"},    {159, "10011111", "9F", "0x9F", "159"},
        {160, "10100000", "0A0", "0xA0", "160"}, {255, "11111111", "0FF", "0xFF", "255"},
    };
    for (bool displayHalf : {false, true}) {
        for (const Row &row : rows)
            QTest::addRow("%s %d", displayHalf ? "display" : "segments", row.value)
                << displayHalf << row.value << row.binary << row.hex << row.cLiteral << row.decimal;
    }
}

// Every copy entry of one half gives that half's byte; the other half holds 90 (0x5A)
// throughout, so a menu reading the wrong register shows.
void tst_ContextMenus::copyPutsTheByteOnTheClipboard()
{
    QFETCH(bool, displayHalf);
    QFETCH(int, value);
    QFETCH(QString, binary);
    QFETCH(QString, hex);
    QFETCH(QString, cLiteral);
    QFETCH(QString, decimal);

    Form1 form;
    showAndWait(form);
    clickValue(displayHalf ? form.Display : form.LED, value);
    clickValue(displayHalf ? form.LED : form.Display, 90);
    QLabel *binaryReadout = displayHalf ? form.Label3 : form.Label1;
    QLabel *hexReadout = displayHalf ? form.Label4 : form.Label2;
    QLabel *otherHexReadout = displayHalf ? form.Label2 : form.Label4;
    const QPoint button = centreOf(displayHalf ? form.Display[3] : form.LED[3]);
    QCOMPARE(binaryReadout->text(), binary);
    QCOMPARE(hexReadout->text(), hex);

    const QPoint binaryAt = centreOf(binaryReadout);
    const QPoint hexAt = centreOf(hexReadout);
    QCOMPARE(clipboardAfter(form, binaryAt, "Copy"), binary);
    QCOMPARE(clipboardAfter(form, hexAt, "Copy"), hex);
    QCOMPARE(clipboardAfter(form, hexAt, "Copy as C literal"), cLiteral);
    QCOMPARE(clipboardAfter(form, hexAt, "Copy as decimal"), decimal);
    QCOMPARE(clipboardAfter(form, button, "Copy binary"), binary);
    QCOMPARE(clipboardAfter(form, button, "Copy hexadecimal"), hex);
    QCOMPARE(clipboardAfter(form, button, "Copy as C literal"), cLiteral);
    QCOMPARE(clipboardAfter(form, button, "Copy as decimal"), decimal);
    QCOMPARE(clipboardAfter(form, centreOf(otherHexReadout), "Copy as C literal"), "0x5A");

    // A menu copies the byte as it is when the entry is chosen, not when the menu opened.
    std::unique_ptr<QMenu> menu(form.createContextMenu(hexAt));
    QTest::mouseClick(displayHalf ? form.Display[7] : form.LED[7], Qt::LeftButton);
    findAction(menu.get(), "Copy as decimal")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::number(value ^ 0x80));
}

void tst_ContextMenus::showCharacterSetsTheSegments_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("litSegments");
    QTest::addColumn<bool>("pointLit");

    // The digits as a seven-segment display draws them: a top, b upper right, c lower
    // right, d bottom, e lower left, f upper left, g middle.
    const QList<std::pair<QString, QString>> characters{
        {"0", "abcdef"},  {"1", "bc"},     {"2", "abdeg"},  {"3", "abcdg"},
        {"4", "bcfg"},    {"5", "acdfg"},  {"6", "acdefg"}, {"7", "abc"},
        {"8", "abcdefg"}, {"9", "abcdfg"}, {"A", "abcefg"}, {"b", "cdefg"},
        {"C", "adef"},    {"d", "bcdeg"},  {"E", "adefg"},  {"F", "aefg"}};
    for (const auto &[character, segments] : characters) {
        for (bool pointLit : {false, true})
            QTest::addRow("%s, point %s", qPrintable(character), pointLit ? "lit" : "dark")
                << character << segments << pointLit;
    }
}

// Cells, readouts and faces follow the character; the point and the display half keep
// their state. The window starts from a pattern that is none of the characters.
void tst_ContextMenus::showCharacterSetsTheSegments()
{
    QFETCH(QString, character);
    QFETCH(QString, litSegments);
    QFETCH(bool, pointLit);

    Form1 form;
    showAndWait(form);
    QTest::mouseClick(form.LED[1], Qt::LeftButton);
    QTest::mouseClick(form.LED[4], Qt::LeftButton);
    if (!pointLit)
        QTest::mouseClick(form.LED[7], Qt::LeftButton);
    QTest::mouseClick(form.Display[2], Qt::LeftButton);
    QTest::mouseClick(form.Display[5], Qt::LeftButton);

    choose(form, DigitPanel, {"Show character", character});

    // A segment is lit by a 0 bit; the readout starts with the point (cell 7).
    QString binary = pointLit ? "0" : "1";
    for (char segment = 'g'; segment >= 'a'; --segment)
        binary += litSegments.contains(QLatin1Char(segment)) ? "0" : "1";
    const int value = binary.toInt(nullptr, 2);
    const QString hex = (value >= 160 ? "0" : "") +
                        QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    QCOMPARE(readouts(form), QStringList({binary, hex, "00100100", "24"}));

    const QImage image = probe::grabWindow(&form);
    for (int i = 0; i < 8; ++i) {
        const bool lit = i == 7 ? pointLit : litSegments.contains(QLatin1Char(char('a' + i)));
        QCOMPARE(probe::centreColour(image, form.LED[i]), lit ? probe::Lit : probe::Unlit);
        const bool displayLit = i == 2 || i == 5;
        QCOMPARE(probe::centreColour(image, form.Display[i]),
                 displayLit ? probe::Lit : probe::Unlit);
    }
}

void tst_ContextMenus::showCharacterWorkedExamples_data()
{
    QTest::addColumn<bool>("pointLit");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("hex");

    QTest::newRow("0, point dark") << false << "0"
                                   << "11000000"
                                   << "0C0";
    QTest::newRow("8, point lit") << true << "8"
                                  << "00000000"
                                  << "00";
    QTest::newRow("1, point lit") << true << "1"
                                  << "01111001"
                                  << "79";
    QTest::newRow("F, point dark") << false << "F"
                                   << "10001110"
                                   << "8E";
}

void tst_ContextMenus::showCharacterWorkedExamples()
{
    QFETCH(bool, pointLit);
    QFETCH(QString, character);
    QFETCH(QString, binary);
    QFETCH(QString, hex);

    Form1 form;
    showAndWait(form);
    QTest::mouseClick(form.LED[2], Qt::LeftButton);
    if (!pointLit)
        QTest::mouseClick(form.LED[7], Qt::LeftButton);
    choose(form, centreOf(form.LED[2]), {"Show character", character});
    QCOMPARE(form.Label1->text(), binary);
    QCOMPARE(form.Label2->text(), hex);
}

// The way a right click arrives: a context menu event on the widget under the mouse. The
// menu pops up, and its entries work from the keyboard, mnemonics included.
void tst_ContextMenus::rightButtonPopsUpTheMenu()
{
    Form1 form;
    showAndWait(form);
    clickValue(form.LED, 160);

    QGuiApplication::clipboard()->setText(Sentinel);
    const QPoint at = form.Label2->rect().center();
    QContextMenuEvent onReadout(QContextMenuEvent::Mouse, at, form.Label2->mapToGlobal(at));
    QApplication::sendEvent(form.Label2, &onReadout);
    QPointer<QMenu> popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), ReadoutHexMenu);
    popup->setActiveAction(findAction(popup, "Copy as C literal"));
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0xA0"));
    QTRY_VERIFY(!popup);                                       // closed and gone
    QCOMPARE(form.Label1->text(), QStringLiteral("10100000")); // no binary entry on the way

    // On the digit's panel: "Show character", then "E" by its mnemonic.
    QContextMenuEvent onPanel(QContextMenuEvent::Mouse, DigitPanel, form.mapToGlobal(DigitPanel));
    QApplication::sendEvent(&form, &onPanel);
    popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), DigitMenu);
    QTest::keyClick(popup, Qt::Key_C); // "Show &character" opens its submenu
    QMenu *characters = openPopup();
    QVERIFY(characters);
    QVERIFY(characters != popup);
    QTest::keyClick(characters, Qt::Key_E);
    QCOMPARE(form.Label1->text(), QStringLiteral("10000110")); // E, point still dark
    QTRY_VERIFY(!popup);
}

// Readouts take no focus, so the keyboard reaches the bytes through the focused button's menu.
void tst_ContextMenus::menuKeyAndShiftF10OnAFocusedButton()
{
    Form1 form;
    showAndWait(form);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // The menu key arrives as a keyboard context menu event on the window.
    form.LED[3]->setFocus(Qt::TabFocusReason);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(form.windowHandle(), &menuKey);
    QPointer<QMenu> popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), DigitMenu);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup);
    QCOMPARE(form.focusWidget(), form.LED[3]); // the menu leaves the focus where it was

    // The offscreen platform does not hand activation back from a closed popup by itself.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Display[4]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Display[4], Qt::Key_F10, Qt::ShiftModifier);
    popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), DisplayRowMenu);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup);
    QCOMPARE(form.focusWidget(), form.Display[4]);

    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Command1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Command1, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(!openPopup());
    QCOMPARE(readouts(form), QStringList({"00000000", "00", "00000000", "00"}));
}

// A right click on any control neither toggles a bit nor starts a binary entry.
void tst_ContextMenus::rightButtonNeverClicks()
{
    Form1 form;
    int prompts = 0;
    form.setTextPrompt([&prompts] {
        ++prompts;
        return QStringLiteral("1");
    });
    showAndWait(form);
    QTest::mouseClick(form.LED[5], Qt::LeftButton);
    QTest::mouseClick(form.Display[1], Qt::LeftButton);
    const QStringList before = readouts(form);

    QList<QWidget *> targets{form.Label1, form.Label2, form.Label3, form.Label4};
    for (int i = 0; i < 8; ++i)
        targets << form.LED[i] << form.Display[i];
    for (QWidget *target : targets)
        QTest::mouseClick(target, Qt::RightButton);
    QCOMPARE(readouts(form), before);
    QCOMPARE(prompts, 0);
    QTest::mouseClick(form.Label1, Qt::LeftButton); // the left click still enters
    QCOMPARE(prompts, 1);
}

// While the About window holds the main window, neither a menu nor a binary entry opens,
// even for events sent straight to a readout (they still pass the window's event filter).
void tst_ContextMenus::noMenuWhileTheAboutWindowIsOpen()
{
    Form1 form;
    int prompts = 0;
    form.setTextPrompt([&prompts] {
        ++prompts;
        return QStringLiteral("1");
    });
    showAndWait(form);
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    QPointer<Form2> about = form.aboutWindow();
    QVERIFY(about);

    const QPoint at = form.Label2->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, form.Label2->mapToGlobal(at));
    QApplication::sendEvent(form.Label2, &event);
    QVERIFY(!openPopup());
    QTest::keyClick(form.LED[0], Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(!openPopup());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), form.Label1->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Label1, &release);
    QCOMPARE(prompts, 0);
    about->close();
    QTRY_VERIFY(!about);
}

QTEST_MAIN(tst_ContextMenus)
#include "tst_context_menus.moc"
