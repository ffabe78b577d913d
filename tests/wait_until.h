#pragma once
// SPDX-License-Identifier: MIT
// Waiting on another process (an X server, a window manager, a compositor, the program under
// test) without an event loop of the test's own: the condition is asked every 20 ms.

#include <QElapsedTimer>
#include <QThread>
#include <functional>

// Whether condition came to hold within timeoutMs.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}
