// SPDX-License-Identifier: MIT
#include "fixed_size.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace
{

class FixedSizeHolder : public QObject
{
public:
    FixedSizeHolder(QWidget *window, QSize size) : QObject(window), m_window(window), m_size(size)
    {
        window->setFixedSize(size);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show && !m_watchingStates)
            watchStates();
        else if (event->type() == QEvent::Resize && m_released && isNormal() &&
                 m_window->size() == m_size)
            hold();
        return false;
    }

private:
    // The window's own native window exists from its first show on.
    void watchStates()
    {
        QWindow *window = m_window->windowHandle();
        if (!window)
            return;
        m_watchingStates = true;
        // The signal comes as the request goes out, before the window system's answer: the
        // answer must find the window free to take the size it brings.
        connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMaximized)
                release();
        });
    }

    bool isNormal() const
    {
        const QWindow *window = m_window->windowHandle();
        return window && !(window->windowStates() & Qt::WindowMaximized);
    }

    void release()
    {
        m_released = true;
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    // Only once the window is back at its size, so that holding it never resizes it while
    // the window system still has it maximised.
    void hold()
    {
        m_released = false;
        m_window->setFixedSize(m_size);
    }

    QWidget *m_window;
    QSize m_size;
    bool m_watchingStates = false;
    bool m_released = false;
};

} // namespace

void holdFixedSize(QWidget *window, QSize size)
{
    new FixedSizeHolder(window, size);
}
