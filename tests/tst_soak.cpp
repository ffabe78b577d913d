// SPDX-License-Identifier: MIT
// A long seeded run of random clicks, keys, binary entries and About openings on a real
// main window, checked after every step against a model of the two bytes and the About
// window kept by this test alone. A failure names the seed and the step; the variables
// LUMBIX_SOAK_SEED and LUMBIX_SOAK_STEPS replay it.

#include "bit_button.h"
#include "form1.h"
#include "form2.h"
#include "window_controls.h"
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWindow>
#include <array>
#include <deque>

namespace
{

// These are used when LUMBIX_SOAK_SEED or LUMBIX_SOAK_STEPS is unset or empty.
constexpr quint32 DefaultSeed = 1979;
constexpr int DefaultSteps = 20000;
// The slower pixel check runs on every 500th step and on the last one.
constexpr int PixelCheckInterval = 500;
// A failure message lists this many of the most recent actions.
constexpr int HistoryLength = 6;

// These are the only two faces a bit button may hold. mismatch() compares them with face(), and
// faceMismatchByPixel() compares them with drawn pixels.
const QColor LitFace(0, 255, 0);
const QColor UnlitFace(0, 48, 0);

// TitleText and the first credit line are what About shows when it opens. A double-click on either
// label swaps it to VersionText or CompiledText, and a second double-click swaps it back.
const QString TitleText = QStringLiteral("Q5 LED Lumbix");
const QString VersionText = QStringLiteral("Version 2");
const QString CompiledText = QStringLiteral("Compiled 23 October 2001");

using fixture::liveAboutWindows;

// What the windows should show, worked out here and never from the program's own code.
struct Model {
    int segments = 0; // bit i belongs to LED(i); a 0 bit is a lit segment
    int display = 0;  // bit i belongs to Display(i); a 1 bit is lit
    // aboutOpen is true from an opening until a close by "Close" or the close box. While it is
    // true, step() picks only actions meant for an open About.
    bool aboutOpen = false;
    // Both swap flags are reset on every opening and flipped by each double-click on their label.
    bool titleSwapped = false;
    bool creditSwapped = false;
    int prompts = 0; // how often the binary entry has asked for text
};

// The result is always eight digits, most significant first, and only the low eight bits are read.
// For example, 5 gives "00000101".
QString binaryText(int value)
{
    QString text;
    for (int bit = 7; bit >= 0; --bit)
        text += (value >> bit) & 1 ? u'1' : u'0';
    return text;
}

// Hex readouts always start with a decimal digit: 0-15 and 160-255 get a leading "0".
QString hexText(int value)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    if (value < 16 || value > 159)
        text += u'0';
    if (value >= 16)
        text += QLatin1Char(digits[value / 16]);
    text += QLatin1Char(digits[value % 16]);
    return text;
}

// A text as it can be read in a failure message: controls and non-ASCII as \uXXXX.
QString shown(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text.left(40)) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    if (text.size() > 40)
        out += QStringLiteral("...(%1 chars)").arg(text.size());
    return out + u'"';
}

// A typed entry and what it should do: the new segment byte, or -1 when it is ignored.
struct Entry {
    QString text;
    // A value of -1 means the form must leave the segment byte as it was.
    int value;
};

// Soak drives the real form and predicts each step's effect in m_model. mismatch() and
// faceMismatchByPixel() then compare the widgets with that prediction. Every random choice comes
// from m_random, taken in a fixed order, so the same seed replays the same actions.
class Soak
{
public:
    Soak(Form1 &form, quint32 seed) : m_form(form), m_random(seed)
    {
        // The form asks this callback for typed text instead of opening a dialog. The callback
        // returns m_nextEntry and counts each request, so mismatch() can check that every click on
        // Label1 asked exactly once.
        m_form.setTextPrompt([this] {
            ++m_promptsSeen;
            return m_nextEntry;
        });
    }

    void step();
    QString mismatch() const;
    QString faceMismatchByPixel() const;
    QString action() const { return m_action; }
    // The history is oldest first and includes the current step's action.
    QStringList history() const { return {m_history.begin(), m_history.end()}; }
    void closeAboutIfOpen();
    QString summary() const;

private:
    // The first five kinds are picked only while About is closed, and the next six only while it
    // is open. KindCount sizes m_counts.
    enum Kind {
        SegmentToggle,
        DisplayToggle,
        BinaryEntry,
        AboutOpening,
        InertClick,
        AboutDoubleClick,
        AboutClick,
        MainWindowPoke,
        MainWindowCloseRequest,
        AboutCloseButton,
        AboutCloseBox,
        KindCount
    };

    // bounded(count) returns a value from 0 to count - 1.
    int pick(int count) { return m_random.bounded(count); }
    bool coin() { return pick(2) == 0; }
    QString randomBinary(int length);
    Entry randomEntry();

    void describe(const QString &text) { m_action = text; }
    void click(QWidget *target, Qt::MouseButton button, const QString &what, bool throughWindow);
    void click(QWidget *target, Qt::MouseButton button, const QString &what)
    {
        // A coin decides whether the click goes through the window or straight to the control.
        click(target, button, what, coin());
    }
    void sendClickEvents(QWidget *target, const QPoint &at);
    void sendSpaceEvents(QWidget *target);
    QPoint randomPointIn(QWidget *target);
    QWidget *randomMainControl(QString *name);

    void toggleSegment();
    void toggleDisplayBit();
    void enterBinary();
    void openAbout();
    void inertClick();
    void doubleClickAboutLabel();
    void clickAboutLabel();
    void closeAboutByButton();
    void closeAboutByCloseBox();
    void pokeMainWindowWhileAboutOpen();
    void askMainWindowToClose();

    Form1 &m_form;
    QRandomGenerator m_random;
    Model m_model;
    // This is the text the prompt callback hands back; enterBinary() sets it before clicking.
    QString m_nextEntry;
    int m_promptsSeen = 0;
    // The QPointer turns null once the About window is deleted. mismatch() uses it to catch a
    // window that outlives its closing, or a second window that replaces the first.
    QPointer<Form2> m_lastAbout;
    // The credit text is read from the first About window that opens and kept across later
    // openings, so each new window must show the same credit.
    QString m_creditText;
    QString m_action;
    std::deque<QString> m_history;
    std::array<int, KindCount> m_counts{};
    int m_acceptedEntries = 0;
};

// A length of 0 gives an empty text.
QString Soak::randomBinary(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += coin() ? u'1' : u'0';
    return text;
}

Entry Soak::randomEntry()
{
    // Characters that look like, or sit next to, a binary digit.
    static const QList<QChar> wrongCharacters{
        u'2',          u'9',          u'a',          u'b',          u'O',          u'l',
        u'I',          u' ',          u'\t',         u'\n',         QChar(0),      u'.',
        u'-',          u'+',          u'_',          QChar(0x00A0), QChar(0x0660), QChar(0x0661),
        QChar(0x06F1), QChar(0x0967), QChar(0xFF10), QChar(0xFF11), QChar(0x00B9), QChar(0x2081),
        QChar(0x2070), QChar(0xFEFF)};
    // Of the ten values, four give valid digits, one an empty entry, one a text too long, two a
    // wrong character, one a prefix or suffix, and one digits of another script.
    switch (pick(10)) {
    case 0:
    case 1:
    case 2:
    case 3: { // 1 to 8 binary digits
        const QString text = randomBinary(1 + pick(8));
        int value = 0;
        for (const QChar c : text)
            value = value * 2 + (c == u'1' ? 1 : 0);
        return {text, value};
    }
    case 4: // cancelled, or accepted with an empty field
        // A null text and an empty text are both expected to be ignored.
        return {coin() ? QString() : QStringLiteral(""), -1};
    case 5: // too long, whatever the digits
        // A quarter of these are 9 to 308 digits long, and the rest 9 to 11. Any length over eight
        // is expected to be ignored.
        return {randomBinary(pick(4) == 0 ? 9 + pick(300) : 9 + pick(3)), -1};
    case 6:
    case 7: { // one wrong character somewhere in a text of up to eight
        QString text = randomBinary(1 + pick(8));
        // One position is overwritten, so the length stays the same. None of the replacement
        // characters is '0' or '1', so every such text must be rejected.
        text[pick(int(text.size()))] = wrongCharacters.at(pick(int(wrongCharacters.size())));
        return {text, -1};
    }
    case 8: { // signs, prefixes and spaces around a valid number
        const QString digits = randomBinary(1 + pick(6));
        static const QList<QString> prefixes{QStringLiteral("0b"), QStringLiteral("0x"),
                                             QStringLiteral("b"),  QStringLiteral(" "),
                                             QStringLiteral("+"),  QStringLiteral("-")};
        static const QList<QString> suffixes{QStringLiteral(" "), QStringLiteral("b"),
                                             QStringLiteral("\n"), QStringLiteral("\r")};
        // An entry gets either a prefix or a suffix, never both. Even "0b" or surrounding
        // whitespace must be rejected.
        return {coin() ? prefixes.at(pick(int(prefixes.size()))) + digits
                       : digits + suffixes.at(pick(int(suffixes.size()))),
                -1};
    }
    default: { // the digits 0 and 1 of other scripts, or above the basic plane
        static const QList<QString> ones{QStringLiteral("\u0661"), QStringLiteral("\uFF11"),
                                         QStringLiteral("\u0967"),
                                         QString::fromUcs4(U"\U0001D7CF")};
        static const QList<QString> zeros{QStringLiteral("\u0660"), QStringLiteral("\uFF10"),
                                          QStringLiteral("\u0966"),
                                          QString::fromUcs4(U"\U0001D7CE")};
        // One script is used for the whole entry, so its 0s and 1s match each other. The last pair
        // lies above the basic plane and takes two UTF-16 units per digit.
        const int script = pick(int(ones.size()));
        QString text;
        for (int i = 1 + pick(4); i > 0; --i)
            text += coin() ? ones.at(script) : zeros.at(script);
        return {text, -1};
    }
    }
}

QPoint Soak::randomPointIn(QWidget *target)
{
    // Any point of the control that the window shows ("?" is cut off at the window's edge).
    QWidget *window = target->window();
    // Clipping to the window's rectangle keeps the point on screen. mapFrom then returns it in the
    // control's own coordinates.
    const QRect area = QRect(target->mapTo(window, QPoint(0, 0)), target->size()) & window->rect();
    const QPoint at(area.left() + pick(area.width()), area.top() + pick(area.height()));
    return target->mapFrom(window, at);
}

// A click by either road a click takes: through the window, as the windowing system
// delivers it, or straight to the control.
void Soak::click(QWidget *target, Qt::MouseButton button, const QString &what, bool throughWindow)
{
    const QPoint at = randomPointIn(target);
    describe(
        QStringLiteral("%1 click on %2 at (%3,%4) %5")
            .arg(button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"), what)
            .arg(at.x())
            .arg(at.y())
            .arg(throughWindow ? QStringLiteral("through the window")
                               : QStringLiteral("to the control")));
    // Through the window, Qt finds the widget under the point itself, as it does for a real click.
    // The other road hands the event to the control directly.
    if (throughWindow)
        QTest::mouseClick(target->window()->windowHandle(), button, {},
                          target->mapTo(target->window(), at));
    else
        QTest::mouseClick(target, button, {}, at);
}

// Press and release sent straight to a control, for controls that are disabled: QTest
// would warn on every press that nobody took.
void Soak::sendClickEvents(QWidget *target, const QPoint &at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    // The press lists the left button as held and the release lists none. sendEvent delivers both
    // at once, without the event queue.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void Soak::sendSpaceEvents(QWidget *target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The key events go straight to the target, whether or not it holds the focus.
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

QWidget *Soak::randomMainControl(QString *name)
{
    // index is drawn before the case is chosen, so every call takes the same two random numbers,
    // which keeps a replay in step. LED buttons are picked in two out of five cases.
    const int index = pick(8);
    switch (pick(5)) {
    case 0:
    case 1:
        *name = QStringLiteral("LED[%1]").arg(index);
        return ledButton(m_form, index);
    case 2:
        *name = QStringLiteral("Display[%1]").arg(index);
        return displayButton(m_form, index);
    case 3:
        *name = QStringLiteral("the segment binary readout");
        return labelControl(m_form, 1);
    default:
        *name = QStringLiteral("\"?\"");
        return command1Button(m_form);
    }
}

void Soak::toggleSegment()
{
    const int index = pick(8);
    // One toggle in three uses Space on a focused button; the rest use clicks.
    if (pick(3) == 0) {
        const bool throughWindow = coin();
        describe(QStringLiteral("Space on focused LED[%1] %2")
                     .arg(index)
                     .arg(throughWindow ? QStringLiteral("through the window")
                                        : QStringLiteral("to the control")));
        // The focus is set first so that a Space sent through the window reaches this button.
        ledButton(m_form, index)->setFocus(Qt::TabFocusReason);
        if (throughWindow)
            QTest::keyClick(m_form.windowHandle(), Qt::Key_Space);
        else
            QTest::keyClick(ledButton(m_form, index), Qt::Key_Space);
    } else {
        click(ledButton(m_form, index), Qt::LeftButton, QStringLiteral("LED[%1]").arg(index));
    }
    // XOR flips the bit. From 0, index 3 gives 8, and with a 0 bit meaning lit, that unlights
    // LED[3].
    m_model.segments ^= 1 << index;
}

void Soak::toggleDisplayBit()
{
    const int index = pick(8);
    if (pick(3) == 0) {
        const bool throughWindow = coin();
        describe(QStringLiteral("Space on focused Display[%1] %2")
                     .arg(index)
                     .arg(throughWindow ? QStringLiteral("through the window")
                                        : QStringLiteral("to the control")));
        displayButton(m_form, index)->setFocus(Qt::TabFocusReason);
        if (throughWindow)
            QTest::keyClick(m_form.windowHandle(), Qt::Key_Space);
        else
            QTest::keyClick(displayButton(m_form, index), Qt::Key_Space);
    } else {
        click(displayButton(m_form, index), Qt::LeftButton,
              QStringLiteral("Display[%1]").arg(index));
    }
    m_model.display ^= 1 << index;
}

void Soak::enterBinary()
{
    const Entry entry = randomEntry();
    // The entry is set before the click because the click on Label1 is what calls the prompt.
    m_nextEntry = entry.text;
    click(labelControl(m_form, 1), Qt::LeftButton, QStringLiteral("the segment binary readout"));
    m_action += QStringLiteral(", typing %1").arg(shown(entry.text));
    // The prompt count rises for rejected entries too, since asking does not depend on what is
    // typed.
    ++m_model.prompts;
    if (entry.value >= 0) {
        m_model.segments = entry.value;
        ++m_acceptedEntries;
    }
}

void Soak::openAbout()
{
    if (coin()) {
        click(command1Button(m_form), Qt::LeftButton, QStringLiteral("\"?\""));
    } else {
        describe(QStringLiteral("Space on focused \"?\""));
        command1Button(m_form)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(command1Button(m_form), Qt::Key_Space);
    }
    m_model.aboutOpen = true;
    m_model.titleSwapped = false;
    m_model.creditSwapped = false;
    // The window is recorded right after opening, so mismatch() can tell it apart from any later
    // replacement.
    m_lastAbout = m_form.aboutWindow();
    // The credit text is captured only once, on the first opening.
    if (m_lastAbout && m_creditText.isEmpty())
        m_creditText = labelControl(m_lastAbout, 2)->text();
}

// Clicks that leave both bytes alone: left clicks on the readouts other than Label1, and
// right clicks, whose context menu, if one opens, is dismissed with Escape.
void Soak::inertClick()
{
    const int index = pick(8);
    switch (pick(4)) {
    case 0:
        click(ledButton(m_form, index), Qt::RightButton, QStringLiteral("LED[%1]").arg(index));
        break;
    case 1:
        click(displayButton(m_form, index), Qt::RightButton,
              QStringLiteral("Display[%1]").arg(index));
        break;
    case 2:
        click(labelControl(m_form, 1), Qt::RightButton,
              QStringLiteral("the segment binary readout"));
        break;
    default: {
        QLabel *labels[] = {labelControl(m_form, 2), labelControl(m_form, 3),
                            labelControl(m_form, 4)};
        const int which = pick(3);
        click(labels[which], Qt::LeftButton, QStringLiteral("Label%1").arg(which + 2));
        break;
    }
    }
    // Up to four nested popups are dismissed, and each Escape is added to the action's
    // description.
    for (int depth = 0; depth < 4 && QApplication::activePopupWidget(); ++depth) {
        m_action += QStringLiteral(", Escape on its menu");
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }
}

void Soak::doubleClickAboutLabel()
{
    Form2 *about = m_form.aboutWindow();
    if (!about)
        return describe(QStringLiteral("double-click in About, which is missing"));
    const bool title = coin();
    QLabel *label = title ? labelControl(about, 1) : labelControl(about, 2);
    const QPoint at = randomPointIn(label);
    const bool throughWindow = coin();
    describe(QStringLiteral("double-click on About %1 %2")
                 .arg(title ? QStringLiteral("title") : QStringLiteral("credit"))
                 .arg(throughWindow ? QStringLiteral("through the window")
                                    : QStringLiteral("to the control")));
    if (throughWindow)
        QTest::mouseDClick(about->windowHandle(), Qt::LeftButton, {}, label->mapTo(about, at));
    else
        QTest::mouseDClick(label, Qt::LeftButton, {}, at);
    (title ? m_model.titleSwapped : m_model.creditSwapped) ^= true;
}

void Soak::clickAboutLabel()
{
    Form2 *about = m_form.aboutWindow();
    if (!about)
        return describe(QStringLiteral("click in About, which is missing"));
    QLabel *labels[] = {labelControl(about, 1), labelControl(about, 2), labelControl(about, 3)};
    const int which = pick(3);
    click(labels[which], Qt::LeftButton, QStringLiteral("About Label%1").arg(which + 1));
}

void Soak::closeAboutByButton()
{
    Form2 *about = m_form.aboutWindow();
    if (!about)
        return describe(QStringLiteral("Close in About, which is missing"));
    if (coin()) {
        click(command1Button(about), Qt::LeftButton, QStringLiteral("About \"Close\""));
    } else {
        // "Close" has the focus from the start; Space goes to it through the window.
        describe(QStringLiteral("Space in About on its focused \"Close\""));
        QTest::keyClick(about->windowHandle(), Qt::Key_Space);
    }
    m_model.aboutOpen = false;
}

void Soak::closeAboutByCloseBox()
{
    Form2 *about = m_form.aboutWindow();
    if (!about)
        return describe(QStringLiteral("close box of About, which is missing"));
    if (coin()) {
        // As from a close box: the request reaches the window through the platform layer.
        describe(QStringLiteral("close box of About through its window"));
        // This road goes through the QWindow, as a close box would, while the other calls
        // QWidget::close(). The model treats both as closing About.
        about->windowHandle()->close();
    } else {
        describe(QStringLiteral("close request to About"));
        about->close();
    }
    m_model.aboutOpen = false;
}

// While About is open the main window takes no click and no key.
void Soak::pokeMainWindowWhileAboutOpen()
{
    QString name;
    QWidget *target = randomMainControl(&name);
    // Whichever of the four roads is taken, the model is left unchanged. Only the first road goes
    // through the window system; the others reach the control directly, by sendClickEvents,
    // sendSpaceEvents or a focused Space.
    switch (pick(4)) {
    case 0:
        click(target, coin() ? Qt::LeftButton : Qt::RightButton, name, true);
        break;
    case 1: {
        describe(QStringLiteral("press and release sent to %1").arg(name));
        sendClickEvents(target, randomPointIn(target));
        break;
    }
    case 2:
        describe(QStringLiteral("Space sent to %1").arg(name));
        target->setFocus(Qt::TabFocusReason);
        sendSpaceEvents(target);
        break;
    default:
        describe(QStringLiteral("Space to the main window, focus tried on %1").arg(name));
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_form.windowHandle(), Qt::Key_Space);
        break;
    }
}

void Soak::askMainWindowToClose()
{
    // The model stays the same here. mismatch() still expects the main window to be visible, so
    // the close request must be refused while About is open.
    if (coin()) {
        describe(QStringLiteral("close box of the main window through its window"));
        m_form.windowHandle()->close();
    } else {
        describe(QStringLiteral("close request to the main window"));
        m_form.close();
    }
}

void Soak::step()
{
    // With About closed, the odds are 34% segment toggle, 28% display toggle, 24% entry, 7% About
    // opening and 7% inert click. With About open, they are 20% double-click, 8% click, 30%
    // main-window poke, 12% close request, 15% "Close" and 15% close box.
    const int roll = pick(100);
    Kind kind;
    if (!m_model.aboutOpen) {
        kind = roll < 34   ? SegmentToggle
               : roll < 62 ? DisplayToggle
               : roll < 86 ? BinaryEntry
               : roll < 93 ? AboutOpening
                           : InertClick;
    } else {
        kind = roll < 20   ? AboutDoubleClick
               : roll < 28 ? AboutClick
               : roll < 58 ? MainWindowPoke
               : roll < 70 ? MainWindowCloseRequest
               : roll < 85 ? AboutCloseButton
                           : AboutCloseBox;
    }
    // Each action is counted when it is picked, even if it then finds About missing and does
    // nothing.
    ++m_counts[kind];
    switch (kind) {
    case SegmentToggle:
        toggleSegment();
        break;
    case DisplayToggle:
        toggleDisplayBit();
        break;
    case BinaryEntry:
        enterBinary();
        break;
    case AboutOpening:
        openAbout();
        break;
    case InertClick:
        inertClick();
        break;
    case AboutDoubleClick:
        doubleClickAboutLabel();
        break;
    case AboutClick:
        clickAboutLabel();
        break;
    case MainWindowPoke:
        pokeMainWindowWhileAboutOpen();
        break;
    case MainWindowCloseRequest:
        askMainWindowToClose();
        break;
    case AboutCloseButton:
        closeAboutByButton();
        break;
    default: // AboutCloseBox
        closeAboutByCloseBox();
        break;
    }
    // On a desktop the window manager hands activation back to the main window when
    // About goes; the offscreen platform leaves no window active, so do it here.
    if ((kind == AboutCloseButton || kind == AboutCloseBox) && !m_form.aboutWindow())
        m_form.activateWindow();
    // Between two actions of a person the event loop turns: windows get activated and
    // repainted, and a closed About window deletes itself.
    QCoreApplication::processEvents();
    // Deferred deletions are sent explicitly here because processEvents() does not deliver them.
    // Afterwards m_lastAbout is null if a closed About was deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_history.push_back(m_action);
    // The history keeps only the last HistoryLength actions.
    if (m_history.size() > HistoryLength)
        m_history.pop_front();
}

void Soak::closeAboutIfOpen()
{
    if (Form2 *about = m_form.aboutWindow()) {
        describe(QStringLiteral("closing About at the end"));
        // Closing About and updating the model lets the final mismatch() check pass, while still
        // requiring the window to be deleted.
        about->close();
        m_model.aboutOpen = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString Soak::summary() const
{
    return QStringLiteral("%1 segment and %2 display toggles, %3 entries (%4 accepted), %5 "
                          "inert clicks; %6 About openings, %7 double-clicks and %8 clicks in "
                          "it, %9 clicks and keys on the main window and %10 close requests to "
                          "it while About was open, %11 closings by \"Close\", %12 by the close "
                          "box")
        .arg(m_counts[SegmentToggle])
        .arg(m_counts[DisplayToggle])
        .arg(m_counts[BinaryEntry])
        .arg(m_acceptedEntries)
        .arg(m_counts[InertClick])
        .arg(m_counts[AboutOpening])
        .arg(m_counts[AboutDoubleClick])
        .arg(m_counts[AboutClick])
        .arg(m_counts[MainWindowPoke])
        .arg(m_counts[MainWindowCloseRequest])
        .arg(m_counts[AboutCloseButton])
        .arg(m_counts[AboutCloseBox]);
}

QString Soak::mismatch() const
{
    const auto differs = [](const QString &what, const QString &seen, const QString &expected) {
        return QStringLiteral("%1 is %2, expected %3").arg(what, shown(seen), shown(expected));
    };
    const struct {
        const char *name;
        QLabel *label;
        QString expected;
    } readouts[] = {{"Label1", labelControl(m_form, 1), binaryText(m_model.segments)},
                    {"Label2", labelControl(m_form, 2), hexText(m_model.segments)},
                    {"Label3", labelControl(m_form, 3), binaryText(m_model.display)},
                    {"Label4", labelControl(m_form, 4), hexText(m_model.display)}};
    for (const auto &readout : readouts) {
        if (readout.label->text() != readout.expected)
            return differs(QLatin1String(readout.name), readout.label->text(), readout.expected);
    }
    if (m_promptsSeen != m_model.prompts)
        return QStringLiteral("the entry asked for text %1 times, expected %2")
            .arg(m_promptsSeen)
            .arg(m_model.prompts);
    for (int i = 0; i < 8; ++i) {
        // A set segment bit means an unlit face. Segments 0x01 expects LED[0] unlit and the other
        // seven lit.
        const QColor segment = (m_model.segments >> i) & 1 ? UnlitFace : LitFace;
        if (ledButton(m_form, i)->face() != segment)
            return QStringLiteral("LED[%1] holds face %2, expected %3")
                .arg(i)
                .arg(ledButton(m_form, i)->face().name(), segment.name());
        const QColor display = (m_model.display >> i) & 1 ? LitFace : UnlitFace;
        if (displayButton(m_form, i)->face() != display)
            return QStringLiteral("Display[%1] holds face %2, expected %3")
                .arg(i)
                .arg(displayButton(m_form, i)->face().name(), display.name());
    }
    if (!m_form.isVisible())
        return QStringLiteral("the main window has closed");
    // An open popup, such as a context menu that Escape did not close, counts as a difference.
    if (QWidget *popup = QApplication::activePopupWidget())
        return QStringLiteral("a %1 is open").arg(QLatin1String(popup->metaObject()->className()));
    Form2 *about = m_form.aboutWindow();
    if ((about != nullptr) != m_model.aboutOpen)
        return QStringLiteral("About is %1, expected %2")
            .arg(about ? QStringLiteral("open") : QStringLiteral("closed"),
                 m_model.aboutOpen ? QStringLiteral("open") : QStringLiteral("closed"));
    // The main window must be enabled exactly while About is closed.
    if (m_form.isEnabled() == m_model.aboutOpen)
        return QStringLiteral("the main window is %1 while About is %2")
            .arg(m_form.isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 m_model.aboutOpen ? QStringLiteral("open") : QStringLiteral("closed"));
    const int expectedLive = m_model.aboutOpen ? 1 : 0;
    // The count of About windows comes from the fixture. An open About must be the only one, and a
    // closed one must be gone.
    if (const int live = liveAboutWindows(); live != expectedLive)
        return QStringLiteral("%1 About windows exist, expected %2").arg(live).arg(expectedLive);
    // With About closed, the QPointer must already be null, because step() has run the deferred
    // deletion.
    if (!m_model.aboutOpen)
        return m_lastAbout ? QStringLiteral("the last About window outlived its closing")
                           : QString();
    if (about != m_lastAbout)
        return QStringLiteral("a second About window replaced the first");
    if (!about->isVisible() || !command1Button(about)->isEnabled() ||
        !labelControl(about, 1)->isEnabled())
        return QStringLiteral("About is hidden or disabled");
    // The credit captured at the first opening must start with "by ".
    if (!m_creditText.startsWith(QStringLiteral("by ")))
        return differs(QStringLiteral("the first credit line"), m_creditText,
                       QStringLiteral("by ..."));
    // The expected texts follow the swap flags.
    const QString title = m_model.titleSwapped ? VersionText : TitleText;
    if (labelControl(about, 1)->text() != title)
        return differs(QStringLiteral("About title"), labelControl(about, 1)->text(), title);
    const QString credit = m_model.creditSwapped ? CompiledText : m_creditText;
    if (labelControl(about, 2)->text() != credit)
        return differs(QStringLiteral("About credit"), labelControl(about, 2)->text(), credit);
    return QString();
}

// Every bit button's face as drawn, from the centre pixel of a grab of the main window.
QString Soak::faceMismatchByPixel() const
{
    const QImage image = m_form.grab().toImage();
    // The grab may have more pixels than logical units, so logical points are scaled. A centre at
    // (40,20) with a ratio of 2 reads pixel (80,40).
    const qreal scale = image.devicePixelRatio();
    const auto colourAt = [&](QWidget *button) {
        const QPoint centre = button->geometry().center();
        return QColor(image.pixel(QPointF(QPointF(centre) * scale).toPoint()));
    };
    for (int i = 0; i < 8; ++i) {
        const QColor segment = (m_model.segments >> i) & 1 ? UnlitFace : LitFace;
        if (colourAt(ledButton(m_form, i)) != segment)
            return QStringLiteral("LED[%1] is drawn %2, expected %3")
                .arg(i)
                .arg(colourAt(ledButton(m_form, i)).name(), segment.name());
        const QColor display = (m_model.display >> i) & 1 ? LitFace : UnlitFace;
        if (colourAt(displayButton(m_form, i)) != display)
            return QStringLiteral("Display[%1] is drawn %2, expected %3")
                .arg(i)
                .arg(colourAt(displayButton(m_form, i)).name(), display.name());
    }
    return QString();
}

// An unset or empty variable gives the fallback and true. Base 0 lets "0x10" be read as hex. The
// result is false only when the text is not a number.
bool readSetting(const char *name, quint32 fallback, quint32 *value)
{
    const QByteArray text = qgetenv(name);
    if (text.isEmpty()) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    *value = text.toUInt(&ok, 0);
    return ok;
}

} // namespace

class tst_Soak : public QObject
{
    Q_OBJECT

private slots:
    void randomActionsFollowTheModel();
};

// Thousands of mixed actions in random order: faults that only show after a particular
// sequence (a stale About window, a click let through while it is open, a readout
// left behind) surface here rather than in the one-step tests.
void tst_Soak::randomActionsFollowTheModel()
{
    quint32 seed = 0;
    quint32 steps = 0;
    // Both settings are read first, so a replay can set the seed, the step count, or both.
    QVERIFY2(readSetting("LUMBIX_SOAK_SEED", DefaultSeed, &seed),
             "LUMBIX_SOAK_SEED is not a number");
    QVERIFY2(readSetting("LUMBIX_SOAK_STEPS", DefaultSteps, &steps),
             "LUMBIX_SOAK_STEPS is not a number");
    qInfo("seed %u, %u steps", seed, steps);

    // Hundreds of the offscreen platform's raise() and grab warnings would bury a failure.
    const fixture::PlatformNoticeFilter platformNoticeFilter;
    // The form is shown and exposed before Soak is built, because clicks through the window need
    // its windowHandle().
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Soak soak(form, seed);

    // qFail records the failure, and each caller returns right after, ending the test at the first
    // difference.
    const auto fail = [&](quint32 step, const QString &problem) {
        const QString message =
            QStringLiteral("seed %1, step %2 (replay: LUMBIX_SOAK_SEED=%1 LUMBIX_SOAK_STEPS=%2), "
                           "after %3: %4\n   last actions, oldest first: %5")
                .arg(seed)
                .arg(step)
                .arg(soak.action(), problem, soak.history().join(QStringLiteral(" | ")));
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    };

    for (quint32 step = 1; step <= steps; ++step) {
        soak.step();
        QString problem = soak.mismatch();
        // The pixel check runs only when the cheaper widget check has already passed.
        if (problem.isEmpty() && (step % PixelCheckInterval == 0 || step == steps))
            problem = soak.faceMismatchByPixel();
        if (!problem.isEmpty())
            return fail(step, problem);
    }

    // After the last step, About is closed and the model is checked once more.
    soak.closeAboutIfOpen();
    if (const QString problem = soak.mismatch(); !problem.isEmpty())
        return fail(steps, problem);
    // After the final close, no About window may remain.
    QCOMPARE(liveAboutWindows(), 0);
    qInfo("%s", qPrintable(soak.summary()));
    // With About closed the main window accepts a close request again.
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
}

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
