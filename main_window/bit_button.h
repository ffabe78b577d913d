#pragma once
// SPDX-License-Identifier: MIT

#include <QColor>
#include <QPushButton>
#include <functional>

// A captionless push button whose whole face is one colour, painted by the
// button itself so that no desktop style or palette can change it. It keeps
// only what it shows: the face colour and whether that face means "lit". The
// window decides both. Screen readers see it as a check box that is
// checked while lit, and hear of every change of that.
class BitButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BitButton(QWidget *parent = nullptr);

    void setFace(const QColor &face, bool lit);
    QColor face() const { return m_face; }
    bool isLit() const { return m_lit; }

    // What a screen reader says of the button. Kept here and handed out only when
    // one asks: setting a widget's accessible name makes Qt build its accessibility
    // object at once, which would add to every start-up.
    void setSpokenText(const QString &name, const QString &description);
    const QString &spokenName() const { return m_spokenName; }
    const QString &spokenDescription() const { return m_spokenDescription; }

    // What the button's byte reads now ("segment byte 00000001, hex 01"), said after the
    // description, so that a screen reader hears the readouts change with each toggle.
    // Asked only when a screen reader asks for the description.
    using Readout = std::function<QString()>;
    void setSpokenReadout(Readout readout);
    QString spokenReadout() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
    bool m_lit = false;
    QString m_spokenName;
    QString m_spokenDescription;
    Readout m_spokenReadout;
};
