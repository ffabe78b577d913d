// SPDX-License-Identifier: MIT
#include "board_chooser.h"

#include "board.h"

#include "spoken_combo_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace
{

// Preset items carry their index in boards(), from 0 up, so -1 never stands for a board.
constexpr int Custom = -1; // the board box's item data for no preset

QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

} // namespace

BoardChooser::BoardChooser(QWidget *parent) : QWidget(parent)
{
    m_boardBox = new SpokenComboBox(this);
    // The item data is the board's index, which followWiring and pick use to find the board again,
    // so boards() must keep its order while the box exists.
    for (std::size_t index = 0; index < boards().size(); ++index) {
        const Board &board = boards()[index];
        m_boardBox->addItem(text(board.description) + QStringLiteral(" (") + text(board.name) +
                                QLatin1Char(')'),
                            int(index));
    }
    m_boardBox->addItem(QStringLiteral("Custom"), Custom);
    m_boardBox->setObjectName(QStringLiteral("boardBox"));
    m_boardBox->setAccessibleName(QStringLiteral("Board"));
    m_boardBox->setAccessibleDescription(
        QStringLiteral("A driver chip or board whose polarity and bit order are known"));

    m_orientationBox = new SpokenComboBox(this);
    m_orientationBox->setObjectName(QStringLiteral("orientationBox"));
    m_orientationBox->addItem(QStringLiteral("Upright"), int(Orientation::Upright));
    m_orientationBox->addItem(QStringLiteral("Rotated 180 degrees"), int(Orientation::Rotated));
    m_orientationBox->addItem(QStringLiteral("Mirrored left to right"), int(Orientation::Mirrored));
    m_orientationBox->addItem(QStringLiteral("Flipped top to bottom"), int(Orientation::Flipped));
    m_orientationBox->setAccessibleName(QStringLiteral("Orientation"));
    m_orientationBox->setAccessibleDescription(
        QStringLiteral("How the digit is mounted; what is copied for the board follows it"));

    auto *boardLabel = new QLabel(QStringLiteral("&Board:"), this);
    boardLabel->setBuddy(m_boardBox);
    auto *orientationLabel = new QLabel(QStringLiteral("O&rientation:"), this);
    orientationLabel->setBuddy(m_orientationBox);
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(boardLabel, m_boardBox);
    layout->addRow(orientationLabel, m_orientationBox);

    // activated: the user's pick only, not followWiring() showing a match.
    connect(m_boardBox, &QComboBox::activated, this, &BoardChooser::pick);
    // This fires for setOrientation as well as for the user's choice.
    connect(m_orientationBox, &QComboBox::currentIndexChanged, this,
            &BoardChooser::orientationChanged);
}

Orientation BoardChooser::orientation() const
{
    return Orientation(m_orientationBox->currentData().toInt());
}

void BoardChooser::setOrientation(Orientation orientation)
{
    m_orientationBox->setCurrentIndex(m_orientationBox->findData(int(orientation)));
}

void BoardChooser::followWiring(const std::optional<Wiring> &wiring)
{
    // A call that arrives while pick is emitting boardChosen is ignored, so the box keeps the
    // preset the user picked.
    if (m_picking)
        return;
    const int shown = m_boardBox->currentData().toInt();
    // Several boards may share one wiring: while the shown preset still matches, it stays, rather
    // than being switched to whichever board boardWithWiring returns.
    if (wiring && shown != Custom) {
        const Board &board = boards()[std::size_t(shown)];
        if (board.polarity == wiring->polarity() && board.bitOrder == wiring->bitOrder())
            return;
    }
    // No wiring, or no board with it, shows Custom.
    const Board *match = wiring ? boardWithWiring(*wiring) : nullptr;
    // The index is the match's offset in boards(): a match at the third board gives 2.
    m_boardBox->setCurrentIndex(
        m_boardBox->findData(match ? int(match - boards().data()) : Custom));
}

void BoardChooser::pick(int index)
{
    const int board = m_boardBox->itemData(index).toInt();
    if (board == Custom)
        return; // the bits stay as they are, for the user to edit
    // Set for the length of the emit so followWiring leaves the box alone.
    m_picking = true;
    emit boardChosen(boards()[std::size_t(board)].wiring());
    m_picking = false;
}
