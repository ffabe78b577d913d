// SPDX-License-Identifier: MIT
#include "value_field.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace screen_reader
{

namespace
{

// QLineEdit selects all its text when the focus comes by Tab, Shift+Tab or a shortcut; the
// field gets the focus-in as any other instead.
class NoSelectOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return false;
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

} // namespace

void makeValueField(QLineEdit *field)
{
    field->setReadOnly(true);
    field->setFrame(false);
    field->setBackgroundRole(QPalette::Window);
    field->setFocusPolicy(Qt::TabFocus);
    field->installEventFilter(new NoSelectOnFocus(field));
}

} // namespace screen_reader
