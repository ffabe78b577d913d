// SPDX-License-Identifier: MIT
#include "every_window.h"

#include "spoken_combo_box.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QWidget>

namespace
{

// A control with no name of its own, and no label that names it as its buddy, takes its name
// from the label beside it on the left, in the same row of a grid: what a sighted user reads
// as its name (the label becomes its buddy). Qt's file dialog lays out "Look in:" and
// "Files of type:" so, with no buddy.
void nameControlsByTheLabelBeside(QWidget *window)
{
    for (QGridLayout *grid : window->findChildren<QGridLayout *>()) {
        for (int index = 0; index < grid->count(); ++index) {
            auto *label = qobject_cast<QLabel *>(grid->itemAt(index)->widget());
            if (!label || label->buddy() || label->text().isEmpty())
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            // The control itself, or the first of a row of controls (Qt's "Look in:" box and
            // its buttons).
            QLayoutItem *beside = grid->itemAtPosition(row, column + columns);
            while (beside && beside->layout() && beside->layout()->count() > 0)
                beside = beside->layout()->itemAt(0);
            QWidget *control = beside ? beside->widget() : nullptr;
            if (!control || !(control->focusPolicy() & Qt::TabFocus) ||
                !control->accessibleName().isEmpty() ||
                control->parentWidget() != label->parentWidget())
                continue;
            bool named = false;
            for (const QLabel *other :
                 control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                named = named || other->buddy() == control;
            if (!named)
                label->setBuddy(control);
        }
    }
}

class ScreenReaderRules : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow())
            nameControlsByTheLabelBeside(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void screen_reader::installScreenReaderRules(QApplication &application)
{
    speakEveryComboBox();
    application.installEventFilter(new ScreenReaderRules(&application));
}
