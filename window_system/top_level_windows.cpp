// SPDX-License-Identifier: MIT
#include "top_level_windows.h"
#include "wayland_close.h"

#include "x11_focus.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace
{

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The windows the window system manages: not menus, tooltips or splash screens.
bool isManagedWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The window that opened this one (its parent's window), if any.
QWidget *openerOf(const QWidget *window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

// Whether the modal dialog blocks this window, by Qt's own rule: an application-modal dialog
// blocks every window but itself and its own child windows; a window-modal one blocks the
// windows that share an ancestor with it (its opener, the opener's other windows, and up).
bool isBlockedBy(const QWidget *window, const QWidget *modal)
{
    for (const QWidget *ancestor = window; ancestor; ancestor = openerOf(ancestor))
        if (ancestor == modal)
            return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget *ancestor = window; ancestor; ancestor = openerOf(ancestor))
        for (const QWidget *held = openerOf(modal); held; held = openerOf(held))
            if (held == ancestor)
                return true;
    return false;
}

// Follows one window's states on Wayland, and lets its size limits go while it is maximised.
class SizeLimitsThroughStates : public QObject
{
public:
    static constexpr const char *Name = "size limits through states";

    SizeLimitsThroughStates(QWidget *window, QWindow *handle) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(Name));
        // The signal comes as the request goes out, before the compositor's answer: the
        // answer must find the window free to take the size it brings.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMaximized)
                release();
        });
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || !m_released)
            return false;
        if (event->type() == QEvent::Resize && isNormal() && m_window->size() == m_size)
            hold();
        // The window's layout has had the request by now; a window that sizes itself on it
        // (a message box) would set its limits again and leave the maximised size.
        return event->type() == QEvent::LayoutRequest;
    }

private:
    bool isNormal() const
    {
        const QWindow *handle = m_window->windowHandle();
        return handle && !(handle->windowStates() & Qt::WindowMaximized);
    }

    // Any largest size counts, not only a fixed size: a window of fixed height (Qt's input
    // dialog) cannot take the work area's height either. A smallest size alone is no hindrance.
    void release()
    {
        const QSize unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (m_released || m_window->maximumSize() == unlimited)
            return;
        m_released = true;
        m_size = m_window->size();
        m_minimum = m_window->minimumSize();
        m_maximum = m_window->maximumSize();
        // A layout that limits its window's size would limit it again the next time it runs.
        if (QLayout *layout = m_window->layout()) {
            m_constraint = layout->sizeConstraint();
            layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(unlimited);
    }

    // Only once the window is back at its size, so that the limits never resize it while
    // the compositor still has it maximised.
    void hold()
    {
        m_released = false;
        if (QLayout *layout = m_window->layout())
            layout->setSizeConstraint(m_constraint);
        m_window->setMinimumSize(m_minimum);
        m_window->setMaximumSize(m_maximum);
    }

    QWidget *m_window;
    QSize m_size;
    QSize m_minimum;
    QSize m_maximum;
    QLayout::SizeConstraint m_constraint = QLayout::SetDefaultConstraint;
    bool m_released = false;
};

// Gives a window back the size it had before its content made it grow (a long message, since
// gone), once the content fits that size again: a layout grows its window to the content's
// minimum size, but never shrinks it. A size the user (or the window manager) gave the window
// meanwhile is kept.
class ShrinkBackWithContent : public QObject
{
public:
    static constexpr const char *Name = "shrink back with content";

    explicit ShrinkBackWithContent(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || m_adjusting)
            return false;
        if (m_window->isMaximized() || m_window->isFullScreen()) {
            m_natural = QSize();
            return false;
        }
        if (event->type() == QEvent::Resize)
            resized(static_cast<QResizeEvent *>(event)->oldSize());
        // The window's layout has acted on the request by now, and set the content's minimum.
        else if (event->type() == QEvent::LayoutRequest)
            shrinkBack();
        return false;
    }

private:
    void resized(const QSize &old)
    {
        const QSize now = m_window->size();
        const QSize minimum = m_window->minimumSize();
        const bool forced = old.isValid() && now.expandedTo(old) == now &&
                            ((now.width() > old.width() && now.width() == minimum.width()) ||
                             (now.height() > old.height() && now.height() == minimum.height()));
        if (forced) {
            if (!m_natural.isValid())
                m_natural = old;
            m_grownTo = now;
        } else if (now != m_grownTo) {
            m_natural = QSize();
        }
    }

    void shrinkBack()
    {
        if (!m_natural.isValid())
            return;
        const QSize target = m_natural.expandedTo(m_window->minimumSize());
        if (target != m_window->size()) {
            m_adjusting = true;
            m_window->resize(target);
            m_adjusting = false;
        }
        m_grownTo = target;
        if (target == m_natural)
            m_natural = QSize();
    }

    QWidget *m_window;
    QSize m_natural; // before the content grew the window; invalid while it has not
    QSize m_grownTo;
    bool m_adjusting = false;
};

class TopLevelWindowRules : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            return letThePopupTakeEscape(static_cast<QKeyEvent *>(event));
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!isManagedWindow(widget))
            return false;
        switch (event->type()) {
        case QEvent::Show:
            followStates(widget);
            removeAtOnceOnClose(widget);
            shrinkBackWithContent(widget);
            break;
        case QEvent::WindowActivate:
            keepModalDialogActive(widget);
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                giveFocusBack(widget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Taken as overridden, Escape is not matched against shortcuts, and Qt hands the key to the
    // open popup, which closes itself. Otherwise the window under the popup, which X11 sends
    // the key to, acted on it too: its Escape shortcut, or a dialog's cancel, closed the window
    // with a drop-down list still open over it.
    static bool letThePopupTakeEscape(QKeyEvent *key)
    {
        if (!QApplication::activePopupWidget() || !key->matches(QKeySequence::Cancel))
            return false;
        key->accept();
        return true;
    }

    static void followStates(QWidget *window)
    {
        QWindow *handle = window->windowHandle();
        if (!onWayland() || !handle ||
            window->findChild<QObject *>(QLatin1String(SizeLimitsThroughStates::Name),
                                         Qt::FindDirectChildrenOnly))
            return;
        new SizeLimitsThroughStates(window, handle);
    }

    static void shrinkBackWithContent(QWidget *window)
    {
        if (!window->layout() || window->minimumSize() == window->maximumSize() ||
            window->findChild<QObject *>(QLatin1String(ShrinkBackWithContent::Name),
                                         Qt::FindDirectChildrenOnly))
            return;
        new ShrinkBackWithContent(window);
    }

    static void keepModalDialogActive(const QWidget *window)
    {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || modal == window || !isBlockedBy(window, modal))
            return;
        // Once the window system has finished handing the activation to the blocked window.
        QTimer::singleShot(0, modal, [modal] {
            if (modal && modal->isVisible() && QApplication::activeModalWidget() == modal) {
                modal->raise();
                modal->activateWindow();
                // On X11 the blocked window may have been given the focus by Qt itself, at
                // once (Qt 6.4 hands the focus of a window blocked by a window-modal dialog to
                // the window the two share, the dialog's opener), with a user time that the
                // request above can be older than: mutter then refuses it. The focus goes back
                // to the dialog the same way.
                giveX11InputFocus(modal);
            }
        });
    }

    static void giveFocusBack(const QWidget *window)
    {
        if (QApplication::activeWindow() != window)
            return;
        QPointer<QWidget> opener = openerOf(window);
        if (!opener)
            return;
        QTimer::singleShot(0, opener, [opener] {
            QWidget *target = QApplication::activeModalWidget();
            if (!target)
                target = opener;
            if (target->isVisible() && !target->isMinimized() &&
                QApplication::activeWindow() != target)
                target->activateWindow();
        });
    }
};

} // namespace

void installTopLevelWindowRules(QApplication &application)
{
    application.installEventFilter(new TopLevelWindowRules(&application));
}

void placeBeside(QWidget *dialog, const QWidget *window, const QRect &keepInView)
{
    const QScreen *screen = window->screen();
    if (!screen || !window->isVisible())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The dialog's frame is not known before it is shown: it gets the same as the window's.
    const QRect client = window->geometry();
    dialog->adjustSize();
    const QSize size =
        dialog->size() + QSize(frame.width() - client.width(), frame.height() - client.height());
    auto clampX = [&](int x) {
        return std::clamp(x, available.left(),
                          std::max(available.left(), available.right() + 1 - size.width()));
    };
    auto clampY = [&](int y) {
        return std::clamp(y, available.top(),
                          std::max(available.top(), available.bottom() + 1 - size.height()));
    };
    // Beside the whole window, else above or below what must stay in view.
    const QRect beside[] = {
        QRect(QPoint(frame.right() + 1, clampY(frame.top())), size),
        QRect(QPoint(frame.left() - size.width(), clampY(frame.top())), size),
    };
    for (const QRect &place : beside) {
        if (available.contains(place)) {
            dialog->move(place.topLeft());
            return;
        }
    }
    const QRect clear[] = {
        QRect(QPoint(clampX(frame.left()), keepInView.bottom() + 1), size),
        QRect(QPoint(clampX(frame.left()), keepInView.top() - size.height()), size),
    };
    for (const QRect &place : clear) {
        if (available.contains(place)) {
            dialog->move(place.topLeft());
            return;
        }
    }
    // No room anywhere: the window system's usual place.
}
