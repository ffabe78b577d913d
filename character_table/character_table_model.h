#pragma once
// SPDX-License-Identifier: MIT

#include "seven_segment_font.h"
#include "wiring.h"

#include <QAbstractTableModel>

// The user's font as a table: one row a character, with its glyph and its code for the
// board's wiring. Every edit goes through the font's own checks.
class CharacterTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { CharacterColumn, GlyphColumn, CodeColumn, ColumnCount };
    // The glyph column's lit segments, as SegmentSet::mask() in an int.
    static constexpr int SegmentsRole = Qt::UserRole;

    CharacterTableModel(const Font &font, const Wiring &wiring, QObject *parent = nullptr);

    const Font &font() const { return m_font; }
    void setFont(const Font &font);
    const Wiring &wiring() const { return m_wiring; }
    void setWiring(const Wiring &wiring);

    // The point is no part of a character: it is dropped from segments.
    void setSegments(int row, SegmentSet segments);
    // Appends the character, which the caller has checked is printable ASCII and new;
    // returns its row, or -1 when the font refuses it.
    int addCharacter(char character, SegmentSet segments);
    void removeCharacter(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool replaceFont(std::vector<SegmentCharacter> characters);

    Font m_font;
    Wiring m_wiring;
};

// How a table cell names a character: the character itself, or "space".
QString characterCaption(char character);
// "b c e f g", or "none".
QString segmentLetters(SegmentSet segments);
