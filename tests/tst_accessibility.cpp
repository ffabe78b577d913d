// SPDX-License-Identifier: MIT
// What a screen reader gets from both windows, read through Qt's accessibility interface.
#include "atspi_reader.h"
#include "bit_button.h"
#include "form1.h"
#include "form2.h"
#include "try_verify.h"
#include "window_controls.h"
#include "window_fixture.h"
#include "window_probe.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>

// Checks what Qt's accessibility interface reports for both windows: names, descriptions, roles,
// checked states and the events raised when they change. An update handler installed in
// initTestCase records every accessibility event into a shared list. init clears that list before
// each row, and countEvents filters it. Form1 is shown, its bit buttons and readout labels are
// fetched through helpers and clicked or toggled, and the reported state is compared with the
// label texts and with the colour a window grab shows. Tests that need events or the AT-SPI bus
// skip when QAccessible is not active, and Form2 is checked on its own.
class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void bitButtonsSayWhatTheyAreAndWhetherLit_data();
    void bitButtonsSayWhatTheyAreAndWhetherLit();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void screenReaderGetsRoleAndState();
    void toggleActionIsAClick();
    void readoutsReadTheirTextAndSayWhatItIs_data();
    void readoutsReadTheirTextAndSayWhatItIs();
    void aboutButtonIsNamedButKeepsItsCaption();
    void aboutWindowIsReadable_data();
    void aboutWindowIsReadable();
};

namespace
{

// One recorded event; checkedChanged is true only for a StateChanged event whose changed states
// include checked.
struct SeenEvent {
    QObject *object;
    QAccessible::Event type;
    bool checkedChanged;
};

// Filled by recordEvent across the whole run and emptied in init, so each data row counts only its
// own events.
QList<SeenEvent> seenEvents;
// Whatever handler was installed before initTestCase; cleanupTestCase puts it back.
QAccessible::UpdateHandler previousHandler = nullptr;

// Installed in place of Qt's update handler; it only appends to seenEvents and does not call
// previousHandler.
void recordEvent(QAccessibleEvent *event)
{
    bool checkedChanged = false;
    // The cast holds because Qt raises StateChanged as a QAccessibleStateChangeEvent.
    if (event->type() == QAccessible::StateChanged)
        checkedChanged = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
    seenEvents.append({event->object(), event->type(), checkedChanged});
}

// For StateChanged only events that changed checked are counted, so a focus or other state change
// from a click is not taken for a lit announcement.
int countEvents(QObject *object, QAccessible::Event type)
{
    return int(std::count_if(seenEvents.cbegin(), seenEvents.cend(), [&](const SeenEvent &seen) {
        return seen.object == object && seen.type == type &&
               (type != QAccessible::StateChanged || seen.checkedChanged);
    }));
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// "LED" picks a segment button; any other array name picks a display bit button.
BitButton *button(Form1 &form, const QString &array, int index)
{
    return array == QLatin1String("LED") ? ledButton(form, index) : displayButton(form, index);
}

using fixture::showAndWait;

} // namespace

void tst_Accessibility::initTestCase()
{
    // Installed before any test runs, so no event from any test is missed.
    previousHandler = QAccessible::installUpdateHandler(recordEvent);
    // Qt passes accessibility events on only while an accessibility bus is up, as when a
    // screen reader runs; a run started on one (see CMakeLists.txt) must find it active.
    if (qEnvironmentVariableIsSet("LUMBIX_ACCESSIBILITY_BUS"))
        LUMBIX_TRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
}

void tst_Accessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(previousHandler);
}

void tst_Accessibility::init()
{
    seenEvents.clear();
}

void tst_Accessibility::bitButtonsSayWhatTheyAreAndWhetherLit_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("litAtStart");

    // Indexed by segment bit, 0 to 7.
    const QStringList segments{"Segment a, top bar",         "Segment b, upper right bar",
                               "Segment c, lower right bar", "Segment d, bottom bar",
                               "Segment e, lower left bar",  "Segment f, upper left bar",
                               "Segment g, middle bar",      "Decimal point"};
    // Every segment starts lit: the segment byte starts at 00000000 and a segment is lit when its
    // bit is 0.
    for (int i = 0; i < 8; ++i)
        QTest::addRow("LED %d", i)
            << "LED" << i << segments[i]
            << QStringLiteral(
                   "Bit %1 of the segment byte, lit when 0; segment byte 00000000, hex 00")
                   .arg(i)
            << true;
    // Display bits are listed from 7 down to 0 and start dark, since they are lit when 1 and the
    // display byte starts at 0.
    for (int i = 7; i >= 0; --i)
        QTest::addRow("Display %d", i)
            << "Display" << i << QStringLiteral("Display bit %1").arg(i)
            << QStringLiteral(
                   "Bit %1 of the display byte, lit when 1; display byte 00000000, hex 00")
                   .arg(i)
            << false;
}

// The lit state a screen reader hears must be the colour a sighted user sees, before and
// after each click.
void tst_Accessibility::bitButtonsSayWhatTheyAreAndWhetherLit()
{
    QFETCH(QString, array);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, litAtStart);

    Form1 form;
    QVERIFY(showAndWait(form));
    BitButton *target = button(form, array, index);
    QAccessibleInterface *iface = accessible(target);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::CheckBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(target->toolTip(), name);
    QVERIFY(iface->state().checkable);
    QVERIFY(iface->state().focusable);

    // Three rounds of check then click: the start state, the toggled state after the first click,
    // and the start state again after the second. The third click comes after the last check and
    // is not verified.
    for (bool lit : {litAtStart, !litAtStart, litAtStart}) {
        QCOMPARE(bool(iface->state().checked), lit);
        // The window is grabbed again in each round, so the colour compared is the one painted
        // after the latest click.
        const QImage image = probe::grabWindow(&form);
        QCOMPARE(probe::centreColour(image, target), lit ? probe::Lit : probe::Unlit);
        QTest::mouseClick(target, Qt::LeftButton);
    }
}

void tst_Accessibility::changesAreAnnounced_data()
{
    QTest::addColumn<QList<int>>("segmentClicks");
    QTest::addColumn<QList<int>>("displayClicks");
    QTest::addColumn<QList<int>>("announcedSegments");
    QTest::addColumn<QList<int>>("announcedDisplayBits");
    QTest::addColumn<QList<int>>("renamedReadouts");

    // Per row: the buttons clicked, one entry per expected StateChanged announcement, and the
    // readouts (1 to 4) expected to announce a new name. Segment clicks change readouts 1 and 2;
    // display clicks change 3 and 4.
    QTest::newRow("segment a") << QList<int>{0} << QList<int>{} << QList<int>{0} << QList<int>{}
                               << QList<int>{1, 2};
    QTest::newRow("point") << QList<int>{7} << QList<int>{} << QList<int>{7} << QList<int>{}
                           << QList<int>{1, 2};
    QTest::newRow("display bit 0")
        << QList<int>{} << QList<int>{0} << QList<int>{} << QList<int>{0} << QList<int>{3, 4};
    // Clicking bit 6 twice brings the text back to its start value, but two announcements are
    // expected and readouts 1 and 2 still count as renamed.
    QTest::newRow("segment g twice")
        << QList<int>{6, 6} << QList<int>{} << QList<int>{6, 6} << QList<int>{} << QList<int>{1, 2};
    QTest::newRow("both halves") << QList<int>{2} << QList<int>{7} << QList<int>{2} << QList<int>{7}
                                 << QList<int>{1, 2, 3, 4};
}

// Every lit change is announced once, on the button that changed and on no other; each
// readout whose text changed announces its new name.
void tst_Accessibility::changesAreAnnounced()
{
    QFETCH(QList<int>, segmentClicks);
    QFETCH(QList<int>, displayClicks);
    QFETCH(QList<int>, announcedSegments);
    QFETCH(QList<int>, announcedDisplayBits);
    QFETCH(QList<int>, renamedReadouts);
    // Qt passes events on only while an accessibility bus is up, so without one there would be
    // nothing to count.
    if (!QAccessible::isActive())
        QSKIP("No accessibility bus here; the run on one checks the events");

    Form1 form;
    QVERIFY(showAndWait(form));
    // Cleared again after the form is shown, so events from building and showing it are not
    // counted.
    seenEvents.clear();
    for (int i : segmentClicks)
        QTest::mouseClick(ledButton(form, i), Qt::LeftButton);
    for (int i : displayClicks)
        QTest::mouseClick(displayButton(form, i), Qt::LeftButton);

    // count(i) is the number of announcements expected on bit i. It is zero for buttons that were
    // not clicked, which checks that no other button announces.
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(countEvents(ledButton(form, i), QAccessible::StateChanged),
                 int(announcedSegments.count(i)));
        QCOMPARE(countEvents(displayButton(form, i), QAccessible::StateChanged),
                 int(announcedDisplayBits.count(i)));
    }
    const std::array readouts{labelControl(form, 1), labelControl(form, 2), labelControl(form, 3),
                              labelControl(form, 4)};
    // Only whether a NameChanged was seen is compared, not how many.
    for (int r = 1; r <= 4; ++r)
        QCOMPARE(countEvents(readouts[r - 1], QAccessible::NameChanged) > 0,
                 renamedReadouts.contains(r));
}

// What Orca receives: a lit segment, a dark display bit and each after a toggle, read over the
// AT-SPI bus. A check box with "checked" is what Orca speaks as "check box checked"; it says
// nothing of the checked state of a push button.
void tst_Accessibility::screenReaderGetsRoleAndState()
{
    if (!QAccessible::isActive())
        QSKIP("No accessibility bus here; the run on one reads it");
    // Empty when the AT-SPI bus cannot be reached.
    const std::optional<QDBusConnection> bus = atspi::connect();
    QVERIFY2(bus, "the AT-SPI bus cannot be reached (at-spi2-core)");

    Form1 form;
    QVERIFY(showAndWait(form));
    struct Case {
        BitButton *button;
        QString name;
        bool litAtStart;
        QString descriptionAfterToggle;
    };
    // Clicking LED 0 makes the segment byte 00000001, hex 01. Clicking Display 7 makes the display
    // byte 10000000, hex 80. The two bytes are separate, so both cases can share one form.
    const std::array cases{
        Case{
            ledButton(form, 0), QStringLiteral("Segment a, top bar"), true,
            QStringLiteral("Bit 0 of the segment byte, lit when 0; segment byte 00000001, hex 01")},
        Case{
            displayButton(form, 7), QStringLiteral("Display bit 7"), false,
            QStringLiteral("Bit 7 of the display byte, lit when 1; display byte 10000000, hex 80")},
    };
    for (const Case &c : cases) {
        // Looked up by accessible name, starting from the desktop root.
        const std::optional<atspi::Object> object = atspi::findByName(*bus, atspi::Desktop, c.name);
        QVERIFY2(object, qPrintable(c.name + QStringLiteral(" not found over AT-SPI")));
        QCOMPARE(atspi::role(*bus, *object), atspi::RoleCheckBox);
        QCOMPARE(atspi::roleName(*bus, *object), QStringLiteral("check box"));
        QSet<uint> seen = atspi::states(*bus, *object);
        QVERIFY(seen.contains(atspi::StateFocusable));
        // The segment starts checked because its bit is 0; the display bit starts unchecked.
        QCOMPARE(seen.contains(atspi::StateChecked), c.litAtStart);

        QTest::mouseClick(c.button, Qt::LeftButton);
        seen = atspi::states(*bus, *object);
        QCOMPARE(seen.contains(atspi::StateChecked), !c.litAtStart);
        QCOMPARE(atspi::property(*bus, *object, QStringLiteral("Description")).toString(),
                 c.descriptionAfterToggle);
    }
}

// A screen reader's "toggle" goes through the window's click action, not around it.
void tst_Accessibility::toggleActionIsAClick()
{
    Form1 form;
    QVERIFY(showAndWait(form));
    QAccessibleActionInterface *segment = accessible(ledButton(form, 5))->actionInterface();
    QAccessibleActionInterface *displayBit = accessible(displayButton(form, 2))->actionInterface();
    QVERIFY(segment);
    QVERIFY(displayBit);
    QVERIFY(segment->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // Toggling segment 5 sets bit 5 of the segment byte: 00100000, hex 20. Pressing display bit 2
    // gives 00000100, hex 04. Both actions must reach the click.
    segment->doAction(QAccessibleActionInterface::toggleAction());
    displayBit->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(labelControl(form, 1)->text(), QStringLiteral("00100000"));
    QCOMPARE(labelControl(form, 2)->text(), QStringLiteral("20"));
    QCOMPARE(labelControl(form, 3)->text(), QStringLiteral("00000100"));
    QCOMPARE(labelControl(form, 4)->text(), QStringLiteral("04"));
    // Segment 5's bit is now 1, and a segment is lit only when its bit is 0, so it is no longer
    // checked.
    QVERIFY(!accessible(ledButton(form, 5))->state().checked);
    QVERIFY(accessible(displayButton(form, 2))->state().checked);

    // While the About window holds the main window, no toggle gets through.
    QTest::mouseClick(command1Button(form), Qt::LeftButton);
    // Clicking command1Button must leave the About window open before the blocked toggle is tried.
    QVERIFY(form.aboutWindow());
    segment->doAction(QAccessibleActionInterface::toggleAction());
    // Still 00100000: the toggle during the About window left the segment byte as it was.
    QCOMPARE(labelControl(form, 1)->text(), QStringLiteral("00100000"));
    form.aboutWindow()->close();
}

void tst_Accessibility::readoutsReadTheirTextAndSayWhatItIs_data()
{
    // readout is 1 to 4, the binary and hex readouts of the segment byte, then of the display
    // byte.
    QTest::addColumn<int>("readout");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("afterToggles");

    // The toggles are LED 0 and Display 7.
    QTest::newRow("Label1") << 1 << "Segment byte in binary"
                            << "00000001";
    QTest::newRow("Label2") << 2 << "Segment byte in hexadecimal"
                            << "01";
    QTest::newRow("Label3") << 3 << "Display byte in binary"
                            << "10000000";
    QTest::newRow("Label4") << 4 << "Display byte in hexadecimal"
                            << "80";
}

void tst_Accessibility::readoutsReadTheirTextAndSayWhatItIs()
{
    QFETCH(int, readout);
    QFETCH(QString, description);
    QFETCH(QString, afterToggles);

    Form1 form;
    QVERIFY(showAndWait(form));
    // readout - 1 maps readouts 1 to 4 onto array indices 0 to 3.
    QLabel *label = std::array{labelControl(form, 1), labelControl(form, 2), labelControl(form, 3),
                               labelControl(form, 4)}[readout - 1];
    QAccessibleInterface *iface = accessible(label);
    QVERIFY(iface);
    // The accessible name is the label's current text, not a fixed name.
    QCOMPARE(iface->text(QAccessible::Name), label->text());
    QCOMPARE(iface->text(QAccessible::Description), description);
    QVERIFY(!iface->state().focusable); // readouts stay out of the focus chain

    // These are the same two toggles as in screenReaderGetsRoleAndState, giving 00000001/01 and
    // 10000000/80.
    QTest::mouseClick(ledButton(form, 0), Qt::LeftButton);
    QTest::mouseClick(displayButton(form, 7), Qt::LeftButton);
    QCOMPARE(label->text(), afterToggles);
    QCOMPARE(iface->text(QAccessible::Name), afterToggles);
}

void tst_Accessibility::aboutButtonIsNamedButKeepsItsCaption()
{
    Form1 form;
    // The visible caption stays "?" while the accessible name and tool tip carry the full wording.
    QCOMPARE(command1Button(form)->text(), QStringLiteral("?"));
    QCOMPARE(accessible(command1Button(form))->text(QAccessible::Name),
             QStringLiteral("About LED Lumbix"));
    QCOMPARE(command1Button(form)->toolTip(), QStringLiteral("About LED Lumbix"));
    QCOMPARE(accessible(&form)->text(QAccessible::Name), QStringLiteral("LED Lumbix"));
}

void tst_Accessibility::aboutWindowIsReadable_data()
{
    QTest::addColumn<int>("control"); // 1-3 the labels, 4 the Close button
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("title") << 1 << "Q5 LED Lumbix"
                           << "Title line: double-click switches between name and version";
    QTest::newRow("credit") << 2 << "by ledlumbix@example.org"
                            << "Credit line: double-click switches between author and build date";
    QTest::newRow("hint") << 3 << "To use: Toggle each segment by clicking on it"
                          << "Usage hint";
    QTest::newRow("Close") << 4 << "Close"
                           << "Close the About window";
}

void tst_Accessibility::aboutWindowIsReadable()
{
    QFETCH(int, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    Form2 about;
    QVERIFY(showAndWait(about));
    // Control 4 is the Close button; 1 to 3 index the labels at control - 1.
    QWidget *widget = control == 4 ? static_cast<QWidget *>(command1Button(about))
                                   : std::array{labelControl(about, 1), labelControl(about, 2),
                                                labelControl(about, 3)}[control - 1];
    QAccessibleInterface *iface = accessible(widget);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(iface->role(), control == 4 ? QAccessible::Button : QAccessible::StaticText);
    // The window's own name is checked on every row.
    QCOMPARE(accessible(&about)->text(QAccessible::Name), QStringLiteral("Q5 LED Lumbix - About"));

    // A swapped caption is what is read next.
    if (control <= 2) {
        // Only the title and credit lines swap on a double-click. After it, the name must equal
        // the label's new text and differ from the row's name.
        QTest::mouseDClick(widget, Qt::LeftButton);
        QCOMPARE(iface->text(QAccessible::Name), static_cast<QLabel *>(widget)->text());
        QCOMPARE_NE(iface->text(QAccessible::Name), name);
    }
}

// QTEST_MAIN creates a QApplication, which the shown widgets need.
QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
