// SPDX-License-Identifier: MIT
// The main window's context menus: copying the bytes out, and the digit's character presets.
#include "bit_button.h"
#include "form1.h"
#include "form2.h"
#include "try_verify.h"
#include "window_controls.h"
#include "window_fixture.h"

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
    void rightButtonPopsUpTheMenu();
    void menuKeyAndShiftF10OnAFocusedButton();
    void rightButtonNeverClicks();
    void noMenuWhileTheAboutWindowIsOpen();
};

namespace
{

using fixture::readouts;
using fixture::showAndWait;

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

// Clicks the bits of value into one half: LED(i) or Display(i) for each bit i set.
void clickValue(const std::array<BitButton *, 8> &buttons, int value)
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

// Chooses text in the context menu at pos, as a click on that menu entry would; false,
// with the failure recorded, when a menu or an entry on the way is missing.
[[nodiscard]] bool choose(Form1 &form, QPoint pos, const QStringList &path)
{
    std::unique_ptr<QMenu> menu(form.createContextMenu(pos));
    QMenu *level = menu.get();
    for (const QString &entry : path) {
        if (!level) {
            QTest::qFail(qPrintable(QStringLiteral("no menu to choose \"%1\" from").arg(entry)),
                         __FILE__, __LINE__);
            return false;
        }
        QAction *action = findAction(level, entry);
        if (!action) {
            QTest::qFail(qPrintable(QStringLiteral("no entry \"%1\"").arg(entry)), __FILE__,
                         __LINE__);
            return false;
        }
        if (&entry == &path.back())
            action->trigger();
        else
            level = action->menu();
    }
    return true;
}

// The clipboard after choosing entry at pos; a missing entry leaves the sentinel there.
QString clipboardAfter(Form1 &form, QPoint pos, const QString &entry)
{
    QGuiApplication::clipboard()->setText(Sentinel);
    if (!choose(form, pos, {entry}))
        return Sentinel;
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
const QStringList DigitMenu = QStringList{"Show character", "Character table", "Message"} +
                              DisplayRowMenu +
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
    const QMap<QString, QPoint> points{{"Label1", centreOf(labelControl(form, 1))},
                                       {"Label2", centreOf(labelControl(form, 2))},
                                       {"Label3", centreOf(labelControl(form, 3))},
                                       {"Label4", centreOf(labelControl(form, 4))},
                                       {"LED0", centreOf(ledButton(form, 0))},
                                       {"LED6", centreOf(ledButton(form, 6))},
                                       {"LED7", centreOf(ledButton(form, 7))},
                                       {"digit panel", DigitPanel},
                                       {"Display0", centreOf(displayButton(form, 0))},
                                       {"Display7", centreOf(displayButton(form, 7))},
                                       {"display panel", DisplayPanel},
                                       {"Command1", centreOf(command1Button(form))},
                                       {"background", QPoint(4, 140)},
                                       {"rule", QPoint(70, 178)}};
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
    QVERIFY(showAndWait(form));
    clickValue(displayHalf ? displayButtons(form) : ledButtons(form), value);
    clickValue(displayHalf ? ledButtons(form) : displayButtons(form), 90);
    QLabel *binaryReadout = displayHalf ? labelControl(form, 3) : labelControl(form, 1);
    QLabel *hexReadout = displayHalf ? labelControl(form, 4) : labelControl(form, 2);
    QLabel *otherHexReadout = displayHalf ? labelControl(form, 2) : labelControl(form, 4);
    const QPoint button = centreOf(displayHalf ? displayButton(form, 3) : ledButton(form, 3));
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
    QVERIFY(menu);
    QTest::mouseClick(displayHalf ? displayButton(form, 7) : ledButton(form, 7), Qt::LeftButton);
    findAction(menu.get(), "Copy as decimal")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::number(value ^ 0x80));
}

void tst_ContextMenus::showCharacterSetsTheSegments_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("pointLit");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("hex");

    // Worked by hand from each digit as a seven-segment display draws it (a top, b upper
    // right, c lower right, d bottom, e lower left, f upper left, g middle; b and d in lower
    // case). The readout runs point, g, f, e, d, c, b, a, and a lit segment is a 0 bit.
    struct Row {
        const char *character, *binaryPointLit, *hexPointLit, *binaryPointDark, *hexPointDark;
    };
    const Row rows[] = {
        {"0", "01000000", "40", "11000000", "0C0"}, // abcdef: g dark
        {"1", "01111001", "79", "11111001", "0F9"}, // bc: a, d, e, f, g dark
        {"2", "00100100", "24", "10100100", "0A4"}, // abdeg: c, f dark
        {"3", "00110000", "30", "10110000", "0B0"}, // abcdg: e, f dark
        {"4", "00011001", "19", "10011001", "99"},  // bcfg: a, d, e dark
        {"5", "00010010", "12", "10010010", "92"},  // acdfg: b, e dark
        {"6", "00000010", "02", "10000010", "82"},  // acdefg: b dark
        {"7", "01111000", "78", "11111000", "0F8"}, // abc: d, e, f, g dark
        {"8", "00000000", "00", "10000000", "80"},  // every segment
        {"9", "00010000", "10", "10010000", "90"},  // abcdfg: e dark
        {"A", "00001000", "08", "10001000", "88"},  // abcefg: d dark
        {"b", "00000011", "03", "10000011", "83"},  // cdefg: a, b dark
        {"C", "01000110", "46", "11000110", "0C6"}, // adef: b, c, g dark
        {"d", "00100001", "21", "10100001", "0A1"}, // bcdeg: a, f dark
        {"E", "00000110", "06", "10000110", "86"},  // adefg: b, c dark
        {"F", "00001110", "0E", "10001110", "8E"},  // aefg: b, c, d dark
    };
    for (const Row &row : rows) {
        QTest::addRow("%s, point lit", row.character)
            << row.character << true << row.binaryPointLit << row.hexPointLit;
        QTest::addRow("%s, point dark", row.character)
            << row.character << false << row.binaryPointDark << row.hexPointDark;
    }
}

// Cells, readouts and faces follow the character; the point and the display half keep
// their state. The window starts from a pattern that is none of the characters, and the
// menu is taken from the digit's panel and from a segment button in turn.
void tst_ContextMenus::showCharacterSetsTheSegments()
{
    QFETCH(QString, character);
    QFETCH(bool, pointLit);
    QFETCH(QString, binary);
    QFETCH(QString, hex);

    Form1 form;
    QVERIFY(fixture::showWith(form, {pointLit ? QList<int>{1, 4} : QList<int>{1, 4, 7}, {2, 5}}));
    const QPoint at = pointLit ? DigitPanel : centreOf(ledButton(form, 2));

    QVERIFY(choose(form, at, {"Show character", character}));

    QCOMPARE(readouts(form), QStringList({binary, hex, "00100100", "24"}));
    QVERIFY(fixture::facesShow(form, binary, "00100100"));
}

// The way a right click arrives: a context menu event on the widget under the mouse. The
// menu pops up, and its entries work from the keyboard, mnemonics included.
void tst_ContextMenus::rightButtonPopsUpTheMenu()
{
    Form1 form;
    QVERIFY(showAndWait(form));
    clickValue(ledButtons(form), 160);

    QGuiApplication::clipboard()->setText(Sentinel);
    const QPoint at = labelControl(form, 2)->rect().center();
    QContextMenuEvent onReadout(QContextMenuEvent::Mouse, at,
                                labelControl(form, 2)->mapToGlobal(at));
    QApplication::sendEvent(labelControl(form, 2), &onReadout);
    QPointer<QMenu> popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), ReadoutHexMenu);
    popup->setActiveAction(findAction(popup, "Copy as C literal"));
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0xA0"));
    LUMBIX_TRY_VERIFY(!popup); // closed and gone
    QCOMPARE(labelControl(form, 1)->text(),
             QStringLiteral("10100000")); // no binary entry on the way

    // On the digit's panel: "Show character", then "E" by its mnemonic.
    QContextMenuEvent onPanel(QContextMenuEvent::Mouse, DigitPanel, form.mapToGlobal(DigitPanel));
    QApplication::sendEvent(&form, &onPanel);
    popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), DigitMenu);
    QTest::keyClick(popup, Qt::Key_C); // "Show &character" opens its submenu
    QMenu *characters = openPopup();
    QVERIFY(characters);
    QCOMPARE_NE(characters, popup.data());
    QTest::keyClick(characters, Qt::Key_E);
    QCOMPARE(labelControl(form, 1)->text(), QStringLiteral("10000110")); // E, point still dark
    LUMBIX_TRY_VERIFY(!popup);
}

// Readouts take no focus, so the keyboard reaches the bytes through the focused button's menu.
void tst_ContextMenus::menuKeyAndShiftF10OnAFocusedButton()
{
    Form1 form;
    QVERIFY(showAndWait(form));
    QVERIFY(fixture::activate(form));

    // The menu key arrives as a keyboard context menu event on the window.
    ledButton(form, 3)->setFocus(Qt::TabFocusReason);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(form.windowHandle(), &menuKey);
    QPointer<QMenu> popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), DigitMenu);
    QTest::keyClick(popup, Qt::Key_Escape);
    LUMBIX_TRY_VERIFY(!popup);
    QCOMPARE(form.focusWidget(), ledButton(form, 3)); // the menu leaves the focus where it was

    // The offscreen platform does not hand activation back from a closed popup by itself.
    QVERIFY(fixture::activate(form));
    displayButton(form, 4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(displayButton(form, 4), Qt::Key_F10, Qt::ShiftModifier);
    popup = openPopup();
    QVERIFY(popup);
    QCOMPARE(actionTexts(popup), DisplayRowMenu);
    QTest::keyClick(popup, Qt::Key_Escape);
    LUMBIX_TRY_VERIFY(!popup);
    QCOMPARE(form.focusWidget(), displayButton(form, 4));

    QVERIFY(fixture::activate(form));
    command1Button(form)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command1Button(form), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(!openPopup());
    QCOMPARE(readouts(form), QStringList({"00000000", "00", "00000000", "00"}));
}

// A right click on any control neither toggles a bit nor starts a binary entry.
void tst_ContextMenus::rightButtonNeverClicks()
{
    Form1 form;
    int prompts = 0;
    fixture::answerPrompts(form, QStringLiteral("1"), prompts);
    QVERIFY(showAndWait(form));
    QTest::mouseClick(ledButton(form, 5), Qt::LeftButton);
    QTest::mouseClick(displayButton(form, 1), Qt::LeftButton);
    const QStringList before = readouts(form);

    QList<QWidget *> targets{labelControl(form, 1), labelControl(form, 2), labelControl(form, 3),
                             labelControl(form, 4)};
    for (int i = 0; i < 8; ++i)
        targets << ledButton(form, i) << displayButton(form, i);
    for (QWidget *target : targets)
        QTest::mouseClick(target, Qt::RightButton);
    QCOMPARE(readouts(form), before);
    QCOMPARE(prompts, 0);
    QTest::mouseClick(labelControl(form, 1), Qt::LeftButton); // the left click still enters
    QCOMPARE(prompts, 1);
}

// While the About window holds the main window, neither a menu nor a binary entry opens,
// even for events sent straight to a readout (they still pass the window's event filter).
void tst_ContextMenus::noMenuWhileTheAboutWindowIsOpen()
{
    Form1 form;
    int prompts = 0;
    fixture::answerPrompts(form, QStringLiteral("1"), prompts);
    QVERIFY(showAndWait(form));
    QTest::mouseClick(command1Button(form), Qt::LeftButton);
    QPointer<Form2> about = form.aboutWindow();
    QVERIFY(about);

    const QPoint at = labelControl(form, 2)->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, labelControl(form, 2)->mapToGlobal(at));
    QApplication::sendEvent(labelControl(form, 2), &event);
    QVERIFY(!openPopup());
    QTest::keyClick(ledButton(form, 0), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(!openPopup());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                        labelControl(form, 1)->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(labelControl(form, 1), &release);
    QCOMPARE(prompts, 0);
    about->close();
    LUMBIX_TRY_VERIFY(!about);
}

QTEST_MAIN(tst_ContextMenus)
#include "tst_context_menus.moc"
