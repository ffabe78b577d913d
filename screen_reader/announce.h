#pragma once
// SPDX-License-Identifier: MIT

#include <QString>

class QWidget;

namespace screen_reader
{

// Has a screen reader say text now, on behalf of source's window: a message that appears, a
// value that changed, what a command did. Nothing happens without a screen reader, or while
// source's window is hidden.
//
// From Qt 6.8 this is an announcement event. Before it, the window shows a notification (an
// object a screen reader reads out as soon as it appears), the way desktop notifications are
// spoken.
void announce(QWidget *source, const QString &text);

// The object name of the notification that Qt versions before 6.8 show for announce().
inline constexpr const char *NotificationObjectName = "screen_reader_notification";

} // namespace screen_reader
