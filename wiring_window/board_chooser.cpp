// SPDX-License-Identifier: MIT
#include "board_chooser.h"

#include "board.h"

#include "spoken_combo_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace
{

constexpr int Custom = -1; // the board box's item data for no preset

QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

} // namespace

BoardChooser::BoardChooser(QWidget *parent) : QWidget(parent)
{
    boardBox = new SpokenComboBox(this);
    for (std::size_t index = 0; index < boards().size(); ++index) {
        const Board &board = boards()[index];
        boardBox->addItem(text(board.description) + QStringLiteral(" (") + text(board.name) +
                              QLatin1Char(')'),
                          int(index));
    }
    boardBox->addItem(QStringLiteral("Custom"), Custom);
    boardBox->setAccessibleName(QStringLiteral("Board"));
    boardBox->setAccessibleDescription(
        QStringLiteral("A driver chip or board whose polarity and bit order are known"));

    orientationBox = new SpokenComboBox(this);
    orientationBox->addItem(QStringLiteral("Upright"), int(Orientation::Upright));
    orientationBox->addItem(QStringLiteral("Rotated 180 degrees"), int(Orientation::Rotated));
    orientationBox->addItem(QStringLiteral("Mirrored left to right"), int(Orientation::Mirrored));
    orientationBox->addItem(QStringLiteral("Flipped top to bottom"), int(Orientation::Flipped));
    orientationBox->setAccessibleName(QStringLiteral("Orientation"));
    orientationBox->setAccessibleDescription(
        QStringLiteral("How the digit is mounted; what is copied for the board follows it"));

    auto *boardLabel = new QLabel(QStringLiteral("&Board:"), this);
    boardLabel->setBuddy(boardBox);
    auto *orientationLabel = new QLabel(QStringLiteral("O&rientation:"), this);
    orientationLabel->setBuddy(orientationBox);
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(boardLabel, boardBox);
    layout->addRow(orientationLabel, orientationBox);

    // activated: the user's pick only, not followWiring() showing a match.
    connect(boardBox, &QComboBox::activated, this, &BoardChooser::pick);
    connect(orientationBox, &QComboBox::currentIndexChanged, this,
            &BoardChooser::orientationChanged);
}

Orientation BoardChooser::orientation() const
{
    return Orientation(orientationBox->currentData().toInt());
}

void BoardChooser::setOrientation(Orientation orientation)
{
    orientationBox->setCurrentIndex(orientationBox->findData(int(orientation)));
}

void BoardChooser::followWiring(const std::optional<Wiring> &wiring)
{
    if (m_picking)
        return;
    const int shown = boardBox->currentData().toInt();
    if (wiring && shown != Custom) {
        const Board &board = boards()[std::size_t(shown)];
        if (board.polarity == wiring->polarity() && board.bitOrder == wiring->bitOrder())
            return;
    }
    const Board *match = wiring ? boardWithWiring(*wiring) : nullptr;
    boardBox->setCurrentIndex(boardBox->findData(match ? int(match - boards().data()) : Custom));
}

void BoardChooser::pick(int index)
{
    const int board = boardBox->itemData(index).toInt();
    if (board == Custom)
        return; // the bits stay as they are, for the user to edit
    m_picking = true;
    emit boardChosen(boards()[std::size_t(board)].wiring());
    m_picking = false;
}
