// SPDX-License-Identifier: MIT
#include "bit_button.h"
#include "form1.h"
#include "form2.h"
#include "try_verify.h"
#include "window_controls.h"
#include "window_fixture.h"
#include "window_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

// Checks the About window: its layout and fonts, caption swaps, the disabled main window while it
// is open, clean deletion over many openings, and keyboard use.
class tst_Form2 : public QObject
{
    Q_OBJECT

private slots:
    void windowAndControls();
    void doubleClickSwapsCaptions_data();
    void doubleClickSwapsCaptions();
    void swappedCaptionIsFreshOnReopen();
    void mainWindowHeldWhileOpen_data();
    void mainWindowHeldWhileOpen();
    void closingMainWindowWithoutAboutEndsIt();
    void thousandOpeningsLeaveNothingBehind();
    void keyboardOpensAndClosesAndFocusComesBack_data();
    void keyboardOpensAndClosesAndFocusComesBack();
};

namespace
{

using fixture::liveAboutWindows;
using fixture::readouts;

// Segments a and d dark, display bit 5 lit: a state an opening must not disturb.
const fixture::Clicks Fixture{{0, 3}, {5}};
// Segments 0 and 3 give 1 + 8 = 9, so "00001001" and "09". Display bit 5 gives 32 = 0x20.
const QStringList FixtureReadouts{"00001001", "09", "00100000", "20"};

// Opens the About window the way a user does, by clicking "?", and returns the form's About
// window. Returns null if none appeared or it never got exposed. Callers check the result with
// QVERIFY.
Form2 *openAbout(Form1 &form)
{
    QTest::mouseClick(command1Button(form), Qt::LeftButton);
    Form2 *about = form.aboutWindow();
    if (about && !QTest::qWaitForWindowExposed(about))
        return nullptr;
    return about;
}

// Delivers pending DeferredDelete events now. Objects scheduled with deleteLater are then
// destroyed before the next count or reopening, rather than when the event loop next runs.
void settleDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void tst_Form2::windowAndControls()
{
    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    Form2 *about = openAbout(form);
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("Q5 LED Lumbix - About"));
    QCOMPARE(about->size(), QSize(308, 121));
    // Equal minimum and maximum size means the window cannot be resized.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    // A Tool window, unlike the main window. Its only frame button is close.
    QCOMPARE(about->windowType(), Qt::Tool);
    QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(about->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    QCOMPARE(labelControl(about, 1)->geometry(), QRect(8, 8, 289, 25));
    QCOMPARE(labelControl(about, 2)->geometry(), QRect(8, 40, 289, 25));
    QCOMPARE(labelControl(about, 3)->geometry(), QRect(8, 72, 289, 17));
    QCOMPARE(command1Button(about)->geometry(), QRect(80, 96, 145, 18));
    QCOMPARE(labelControl(about, 1)->text(), QStringLiteral("Q5 LED Lumbix"));
    QVERIFY(labelControl(about, 2)->text().startsWith(u"by "));
    // Only the prefix and suffix of the credit line are fixed, so its full text is read at run
    // time where needed.
    QVERIFY(labelControl(about, 2)->text().endsWith(u"@example.org"));
    QCOMPARE(labelControl(about, 3)->text(),
             QStringLiteral("To use: Toggle each segment by clicking on it"));
    QCOMPARE(command1Button(about)->text(), QStringLiteral("Close"));

    const QFont title = labelControl(about, 1)->font();
    QVERIFY(title.bold() && title.italic());
    QCOMPARE(title.pointSizeF(), 12.0);
    QVERIFY(labelControl(about, 3)->font().italic() && !labelControl(about, 3)->font().bold());
    QCOMPARE(labelControl(about, 3)->font().pointSizeF(), 9.0);
    QCOMPARE(command1Button(about)->font().pointSizeF(), 11.25);

    const QImage image = probe::grabWindow(about);
    // Checks one point of the window background and one of the title label's colour.
    QCOMPARE(probe::pixel(image, QPoint(2, 2)), QColor(128, 255, 128));
    QCOMPARE(probe::pixel(image, QPoint(296, 30)), QColor(192, 255, 192));

    // The Close button is the only focus stop, so it has the focus.
    QVERIFY(fixture::activate(*about));
    QCOMPARE(QApplication::focusWidget(), command1Button(about));
    for (QLabel *label : {labelControl(about, 1), labelControl(about, 2), labelControl(about, 3)})
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // Closes the window so it does not outlive the form.
    about->close();
}

void tst_Form2::doubleClickSwapsCaptions_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<QString>("caption"); // empty: the credit line

    // Each double-click on a label flips its caption. An odd number of clicks shows the other
    // caption and an even number restores the first.
    QTest::newRow("title once") << 1 << 1 << "Version 2";
    QTest::newRow("title twice") << 1 << 2 << "Q5 LED Lumbix";
    QTest::newRow("title three times") << 1 << 3 << "Version 2";
    QTest::newRow("credit once") << 2 << 1 << "Compiled 23 October 2001";
    QTest::newRow("credit twice") << 2 << 2 << "";
}

void tst_Form2::doubleClickSwapsCaptions()
{
    QFETCH(int, label);
    QFETCH(int, doubleClicks);
    QFETCH(QString, caption);

    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    Form2 *about = openAbout(form);
    QVERIFY(about);
    QLabel *target = label == 1 ? labelControl(about, 1) : labelControl(about, 2);
    QLabel *other = label == 1 ? labelControl(about, 2) : labelControl(about, 1);
    // Read before any double-click, because an empty caption in a data row means "back to this
    // original credit".
    const QString credit = labelControl(about, 2)->text();
    const QString otherBefore = other->text();

    for (int i = 0; i < doubleClicks; ++i)
        QTest::mouseDClick(target, Qt::LeftButton);
    QCOMPARE(target->text(), caption.isEmpty() ? credit : caption);
    // A double-click swaps only its own label, never the other one.
    QCOMPARE(other->text(), otherBefore);
    // Label 3 must ignore both single and double clicks.
    QTest::mouseClick(labelControl(about, 3), Qt::LeftButton);
    QTest::mouseDClick(labelControl(about, 3), Qt::LeftButton);
    QCOMPARE(labelControl(about, 3)->text(),
             QStringLiteral("To use: Toggle each segment by clicking on it"));
    about->close();
}

// Captions swapped in one opening must not carry over, because each opening builds a new window.
void tst_Form2::swappedCaptionIsFreshOnReopen()
{
    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    Form2 *about = openAbout(form);
    QVERIFY(about);
    const QString credit = labelControl(about, 2)->text();
    QTest::mouseDClick(labelControl(about, 1), Qt::LeftButton);
    QTest::mouseDClick(labelControl(about, 2), Qt::LeftButton);
    QCOMPARE(labelControl(about, 1)->text(), QStringLiteral("Version 2"));
    QTest::mouseClick(command1Button(about), Qt::LeftButton);
    // Destroys the closed window first, so the next openAbout cannot return it.
    settleDeletes();

    about = openAbout(form);
    QVERIFY(about);
    QCOMPARE(labelControl(about, 1)->text(), QStringLiteral("Q5 LED Lumbix"));
    QCOMPARE(labelControl(about, 2)->text(), credit);
    about->close();
}

void tst_Form2::mainWindowHeldWhileOpen_data()
{
    // The window is closed by its "Close" button, or through its window-system close box.
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("closed by its button") << false;
    QTest::newRow("closed by its close box") << true;
}

void tst_Form2::mainWindowHeldWhileOpen()
{
    QFETCH(bool, byCloseBox);

    // No About window may survive from an earlier test, or the counts below would be off.
    QCOMPARE(liveAboutWindows(), 0);
    Form1 form;
    int prompts = 0;
    // Counts prompts that the form raises. The clicks below must raise none.
    fixture::answerPrompts(form, QStringLiteral("1"), prompts);
    QVERIFY(fixture::showWith(form, Fixture));
    QPointer<Form2> about = openAbout(form);
    QVERIFY(about);
    // The main window is disabled while the About window is open, yet the About window and its
    // button stay usable.
    QVERIFY(!form.isEnabled());
    QVERIFY(about->isEnabled());
    QVERIFY(command1Button(about)->isEnabled());

    // No clicks, no keys, no close request reach the main window.
    QTest::mouseClick(ledButton(form, 6), Qt::LeftButton);
    QTest::mouseClick(displayButton(form, 0), Qt::LeftButton);
    QTest::mouseClick(command1Button(form), Qt::LeftButton);
    QTest::mouseClick(labelControl(form, 1), Qt::LeftButton); // no binary entry either
    QCOMPARE(prompts, 0);
    ledButton(form, 2)->setFocus();
    QTest::keyClick(ledButton(form, 2), Qt::Key_Space);
    QTest::keyClick(&form, Qt::Key_Space);
    // The close box's request comes through the window system's window, not QWidget::close().
    QVERIFY(!form.windowHandle()->close());
    // The refused close leaves the main window shown, with the same About window and the same
    // readouts.
    QVERIFY(form.isVisible());
    QCOMPARE(form.aboutWindow(), about.data());
    QCOMPARE(readouts(form), FixtureReadouts);
    QCOMPARE(liveAboutWindows(), 1);

    if (byCloseBox)
        QVERIFY(about->windowHandle()->close());
    else
        QTest::mouseClick(command1Button(about), Qt::LeftButton);
    QVERIFY(form.isEnabled());
    QVERIFY(!form.aboutWindow());
    // about is a QPointer, so it becomes null once the window is destroyed. The check is retried,
    // because destruction may come later than the close.
    LUMBIX_TRY_VERIFY(!about);
    QCOMPARE(liveAboutWindows(), 0);

    // The main window reacts again, from the state it had.
    QCOMPARE(readouts(form), FixtureReadouts);
    QTest::mouseClick(ledButton(form, 6), Qt::LeftButton);
    // Adding LED 6 (64) to the fixture's 9 gives 73 = "01001001".
    QCOMPARE(labelControl(form, 1)->text(), QStringLiteral("01001001"));
}

void tst_Form2::closingMainWindowWithoutAboutEndsIt()
{
    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    // With no About window open, the close request is accepted and the main window hides.
    QVERIFY(form.windowHandle()->close());
    QVERIFY(!form.isVisible());
}

void tst_Form2::thousandOpeningsLeaveNothingBehind()
{
    // Silences the platform notice that each opening emits, so a thousand of them do not flood the
    // log.
    const fixture::PlatformNoticeFilter platformNoticeFilter; // a raise() warning per opening
    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    for (int opening = 0; opening < 1000; ++opening) {
        QTest::mouseClick(command1Button(form), Qt::LeftButton);
        Form2 *about = form.aboutWindow();
        QVERIFY(about);
        QVERIFY(!form.isEnabled());
        // Odd openings close by the close box and even ones by the button, so both paths are
        // repeated.
        if (opening % 2)
            QVERIFY(about->windowHandle()->close());
        else
            QTest::mouseClick(command1Button(about), Qt::LeftButton);
        // Deletes the closed window now, so the live count must be back to zero after every
        // opening.
        settleDeletes();
        QCOMPARE(liveAboutWindows(), 0);
        QVERIFY(form.isEnabled());
    }
    // A thousand openings leave the bits untouched.
    QCOMPARE(readouts(form), FixtureReadouts);
}

void tst_Form2::keyboardOpensAndClosesAndFocusComesBack_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    // Qt::Key_Enter is sent with KeypadModifier, as the keypad's Enter key is.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
}

// Space on a focused "?" opens the About window, which becomes the active window with "Close"
// focused; the key presses "Close"; the focus is back on "?", so Space opens it again.
void tst_Form2::keyboardOpensAndClosesAndFocusComesBack()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);

    Form1 form;
    QVERIFY(fixture::showWith(form, Fixture));
    QVERIFY(fixture::activate(form));
    // The "?" button gets focus as if by Tab, so the key below goes to it.
    command1Button(form)->setFocus(Qt::TabFocusReason);

    QTest::keyClick(command1Button(form), Qt::Key_Space);
    Form2 *about = form.aboutWindow();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Retried, because focus moves to "Close" only after the window is activated.
    LUMBIX_TRY_COMPARE(QApplication::focusWidget(), command1Button(about));
    // No icon of its own, nor the main window's or the application's.
    QVERIFY(about->windowIcon().isNull());

    // The same key that opened the window now presses its focused "Close".
    QTest::keyClick(command1Button(about), Qt::Key(key),
                    keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(!form.aboutWindow());
    QVERIFY(form.isEnabled());
    // Focus is back on "?" in the main window, so the next Space reopens the About window without
    // a click.
    QCOMPARE(form.focusWidget(), command1Button(form));
    QCOMPARE(readouts(form), FixtureReadouts);

    QTest::keyClick(form.focusWidget(), Qt::Key_Space);
    QVERIFY(form.aboutWindow());
    QCOMPARE(readouts(form), FixtureReadouts);
    // Closes the reopened window, so the test leaves no About window behind.
    form.aboutWindow()->close();
}

QTEST_MAIN(tst_Form2)
#include "tst_form2.moc"
