// SPDX-License-Identifier: MIT
#include "value_field.h"

#include "read_only_text.h"

#include <QAccessibleWidget>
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

// Read-only text whose name is the field's accessible name and whose text is its value.
class ValueFieldAccessible : public QAccessibleWidget, public ReadOnlyText
{
public:
    using ReadOnlyText::text;

    explicit ValueFieldAccessible(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }
    QString value() const override { return field()->text(); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return value();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
};

constexpr const char *ValueFieldProperty = "screen_reader_value_field";

QAccessibleInterface *valueFieldFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLineEdit") && object->property(ValueFieldProperty).toBool())
        return new ValueFieldAccessible(static_cast<QLineEdit *>(object));
    return nullptr;
}

} // namespace

void makeValueField(QLineEdit *field)
{
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(valueFieldFactory);
        return true;
    }();
    // Before anything asks for the field's accessible interface, which Qt then keeps.
    field->setProperty(ValueFieldProperty, true);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setBackgroundRole(QPalette::Window);
    field->setFocusPolicy(Qt::TabFocus);
    field->installEventFilter(new NoSelectOnFocus(field));
}

} // namespace screen_reader
