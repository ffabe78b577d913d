// SPDX-License-Identifier: MIT
#include "bit_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace
{

// What assistive technology sees of a BitButton: a check box, checked while the window
// has it lit. Screen readers say "checked" or "not checked" for a check box on focus, on
// "where am I" and when it toggles; on a push button Orca says nothing of the checked
// state. For the mouse and keyboard it stays an ordinary push button, so clicks, Space and
// painting are unchanged.
class BitButtonAccessible : public QAccessibleWidget
{
public:
    explicit BitButtonAccessible(BitButton *button)
        : QAccessibleWidget(button, QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return button()->spokenName();
        if (kind == QAccessible::Description) {
            const QString readout = button()->spokenReadout();
            return readout.isEmpty()
                       ? button()->spokenDescription()
                       : button()->spokenDescription() + QStringLiteral("; ") + readout;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isLit();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (!widget()->isEnabled())
            return;
        // Toggling from a screen reader is a click: the window's action decides the rest.
        if (actionName == toggleAction() || actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    BitButton *button() const { return static_cast<BitButton *>(widget()); }
};

QAccessibleInterface *bitButtonAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(BitButton::staticMetaObject.className()) &&
        object->isWidgetType())
        return new BitButtonAccessible(static_cast<BitButton *>(object));
    return nullptr;
}

} // namespace

BitButton::BitButton(QWidget *parent) : QPushButton(parent)
{
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(bitButtonAccessibleFactory);
        return true;
    }();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BitButton::setSpokenText(const QString &name, const QString &description)
{
    m_spokenName = name;
    m_spokenDescription = description;
}

void BitButton::setSpokenReadout(Readout readout)
{
    m_spokenReadout = std::move(readout);
}

QString BitButton::spokenReadout() const
{
    return m_spokenReadout ? m_spokenReadout() : QString();
}

void BitButton::setFace(const QColor &face, bool lit)
{
    m_face = face;
    update();
    if (lit == m_lit)
        return;
    m_lit = lit;
    // Only announce to a screen reader that is listening: building the event's
    // accessibility object costs more than the click itself.
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    if (m_spokenReadout) {
        QAccessibleEvent readoutChanged(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&readoutChanged);
    }
}

void BitButton::paintEvent(QPaintEvent *)
{
    // Everything is whole-pixel fills without antialiasing, so at any integer device
    // pixel ratio each pixel becomes an exact square of device pixels with sharp edges.
    QPainter painter(this);
    const QRect face = rect();
    painter.fillRect(face, m_face);

    // A one-pixel bevel over the face so a bar still reads as a button; it sinks while pressed.
    const QColor light(255, 255, 255, 120);
    const QColor shade(0, 0, 0, 120);
    const bool sunken = isDown();
    painter.fillRect(QRect(face.left(), face.top(), face.width(), 1), sunken ? shade : light);
    painter.fillRect(QRect(face.left(), face.top(), 1, face.height()), sunken ? shade : light);
    painter.fillRect(QRect(face.left(), face.bottom(), face.width(), 1), sunken ? light : shade);
    painter.fillRect(QRect(face.right(), face.top(), 1, face.height()), sunken ? light : shade);

    if (hasFocus()) {
        // Dotted focus ring two pixels inside the edge, every other pixel, in whichever of
        // black and white shows on the face; on the narrowest buttons it still leaves the
        // centre pixel to the face. Dots are filled pixels rather than a dashed pen, whose
        // dashes would not land on whole pixels at a device pixel ratio of 2.
        const QColor dot = m_face.lightness() > 96 ? Qt::black : Qt::white;
        const QRect ring = face.adjusted(2, 2, -2, -2);
        auto dotAt = [&](int x, int y) {
            if ((x + y) % 2 == 0)
                painter.fillRect(QRect(x, y, 1, 1), dot);
        };
        for (int x = ring.left(); x <= ring.right(); ++x) {
            dotAt(x, ring.top());
            dotAt(x, ring.bottom());
        }
        for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
            dotAt(ring.left(), y);
            dotAt(ring.right(), y);
        }
    }
}
