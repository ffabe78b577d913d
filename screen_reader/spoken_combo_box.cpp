// SPDX-License-Identifier: MIT
#include "spoken_combo_box.h"

#include "announce.h"
#include "read_only_text.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace
{

// Name, value and a text interface holding the value: screen readers read a combo box's
// value from its selected child or, lacking one, from its text.
class SpokenComboBoxAccessible : public QAccessibleWidget, public screen_reader::ReadOnlyText
{
public:
    using ReadOnlyText::text;

    explicit SpokenComboBoxAccessible(QComboBox *comboBox)
        : QAccessibleWidget(comboBox, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QComboBox *comboBox() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = comboBox()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            comboBox()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QString value() const override { return comboBox()->currentText(); }
};

QAccessibleInterface *spokenComboBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpokenComboBox") && object->isWidgetType())
        return new SpokenComboBoxAccessible(static_cast<SpokenComboBox *>(object));
    return nullptr;
}

// Any other combo box that offers a fixed list (Qt's own, as in its file dialog), named by its
// label where it has no name of its own. An editable one keeps Qt's interface, whose child is
// its text field.
QAccessibleInterface *comboBoxFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QComboBox") || !object->isWidgetType())
        return nullptr;
    auto *comboBox = static_cast<QComboBox *>(object);
    return comboBox->isEditable() ? nullptr : new SpokenComboBoxAccessible(comboBox);
}

} // namespace

void screen_reader::speakEveryComboBox()
{
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
}

SpokenComboBox::SpokenComboBox(QWidget *parent) : QComboBox(parent)
{
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(spokenComboBoxFactory);
        return true;
    }();
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // The popup list speaks its own items; a closed box changed by the keys does not.
        if (hasFocus() && !view()->isVisible())
            screen_reader::announce(this, accessibleName() + QStringLiteral(": ") + currentText());
    });
}
