// SPDX-License-Identifier: MIT
#include "spoken_combo_box.h"

#include "announce.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace
{

// Name, value and a text interface holding the value: screen readers read a combo box's
// value from its selected child or, lacking one, from its text.
class SpokenComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit SpokenComboBoxAccessible(SpokenComboBox *comboBox)
        : QAccessibleWidget(comboBox, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    SpokenComboBox *comboBox() const { return static_cast<SpokenComboBox *>(widget()); }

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

    // The text interface: the current item, read-only, with no selection.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString value = comboBox()->currentText();
        if (endOffset < 0 || endOffset > value.size())
            endOffset = int(value.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return value.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(comboBox()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

QAccessibleInterface *spokenComboBoxFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpokenComboBox") && object->isWidgetType())
        return new SpokenComboBoxAccessible(static_cast<SpokenComboBox *>(object));
    return nullptr;
}

} // namespace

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
