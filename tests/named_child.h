#pragma once
// SPDX-License-Identifier: MIT
// A window's control found by its object name, the way a test reaches inside a window without
// the window handing out its widgets. A control that is missing, or of another type, ends the
// test run at once with a message that names it, rather than with a null pointer later.

#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename Widget> Widget *namedChild(const QObject *parent, const QString &name)
{
    Widget *found = parent ? parent->findChild<Widget *>(name) : nullptr;
    if (!found) {
        qFatal("no %s named \"%s\" in %s", Widget::staticMetaObject.className(), qPrintable(name),
               parent ? parent->metaObject()->className() : "a null window");
    }
    return found;
}

template <typename Widget> Widget *namedChild(const QObject &parent, const QString &name)
{
    return namedChild<Widget>(&parent, name);
}
