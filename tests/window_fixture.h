#pragma once
// SPDX-License-Identifier: MIT
// What the main window's tests share: showing a window, putting it in a state by clicks,
// reading its readouts and faces, and quieting the offscreen platform's notices.
//
// Helpers that check return false after recording the failure, so a test stops where a
// helper failed: QVERIFY(fixture::showAndWait(form)).

#include "bit_button.h"
#include "form1.h"
#include "window_controls.h"
#include "window_probe.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QTest>
#include <algorithm>

namespace fixture
{

// Shows a window and waits until it is exposed.
[[nodiscard]] inline bool showAndWait(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Makes the window the active one and waits until it is.
[[nodiscard]] inline bool activate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Answers every binary prompt of the window with answer, counting the prompts in count.
inline void answerPrompts(Form1 &form, const QString &answer, int &count)
{
    form.setTextPrompt([answer, &count] {
        ++count;
        return answer;
    });
}

// The four readouts: segment binary, segment hex, display binary, display hex.
inline QStringList readouts(const Form1 &form)
{
    return {labelControl(form, 1)->text(), labelControl(form, 2)->text(),
            labelControl(form, 3)->text(), labelControl(form, 4)->text()};
}

// A state set by left clicks: LED(i) for each listed segment, then Display(i) for each bit.
struct Clicks {
    QList<int> segments;
    QList<int> displayBits;
};

inline void click(Form1 &form, const Clicks &clicks)
{
    for (int i : clicks.segments)
        QTest::mouseClick(ledButton(form, i), Qt::LeftButton);
    for (int i : clicks.displayBits)
        QTest::mouseClick(displayButton(form, i), Qt::LeftButton);
}

// Shows the window and clicks it into a state of its own, so that "nothing changed"
// cannot pass by accident.
[[nodiscard]] inline bool showWith(Form1 &form, const Clicks &clicks)
{
    if (!showAndWait(form))
        return false;
    click(form, clicks);
    return true;
}

// Every bit button's face, by pixel, against the colour rule for the two bytes given in
// binary (bit 7 first): a segment is lit by a 0 bit, a display bit by a 1 bit.
[[nodiscard]] inline bool facesShow(Form1 &form, const QString &segmentBinary,
                                    const QString &displayBinary)
{
    const QImage image = probe::grabWindow(&form);
    for (int i = 0; i < 8; ++i) {
        const bool segmentSet = segmentBinary.at(7 - i) == u'1';
        const bool displaySet = displayBinary.at(7 - i) == u'1';
        const QByteArray segment = "face of LED[" + QByteArray::number(i) + "]";
        const QByteArray display = "face of Display[" + QByteArray::number(i) + "]";
        if (!QTest::qCompare(probe::centreColour(image, ledButton(form, i)),
                             segmentSet ? probe::Unlit : probe::Lit, segment.constData(),
                             segmentSet ? "dark (bit 1)" : "lit (bit 0)", __FILE__, __LINE__) ||
            !QTest::qCompare(probe::centreColour(image, displayButton(form, i)),
                             displaySet ? probe::Lit : probe::Unlit, display.constData(),
                             displaySet ? "lit (bit 1)" : "dark (bit 0)", __FILE__, __LINE__))
            return false;
    }
    return true;
}

// About windows that exist, shown or not, wherever they were made.
inline int liveAboutWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(),
                             [](const QWidget *window) { return window->inherits("Form2"); }));
}

// The offscreen platform cannot raise a window or grab the keyboard or mouse, and warns
// so at every About opening and every context menu. While one of these lives, exactly
// those warnings are dropped; every other message passes on.
class PlatformNoticeFilter
{
public:
    PlatformNoticeFilter() { s_previous = qInstallMessageHandler(filter); }
    ~PlatformNoticeFilter() { qInstallMessageHandler(s_previous); }
    PlatformNoticeFilter(const PlatformNoticeFilter &) = delete;
    PlatformNoticeFilter &operator=(const PlatformNoticeFilter &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        static const QStringList notices{
            QStringLiteral("This plugin does not support raise()"),
            QStringLiteral("This plugin does not support grabbing the keyboard"),
            QStringLiteral("This plugin does not support grabbing the mouse")};
        if (type == QtWarningMsg && notices.contains(message))
            return;
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace fixture
