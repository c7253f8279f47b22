/*
 * Paints a two-storey header: the upper half of a banded column shows its band's caption, the
 * lower half the column's own title. setBands stores the bands and asks for a new layout, sizeHint
 * doubles the height while there are any, and paintSection looks up the band of each column
 * through bandOf.
 */
#include "framework/banded_header.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace karvo::ui {

TBandedHeader::TBandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

void TBandedHeader::setBands(const QVector<Band>& bands)
{
    m_bands = bands;
    // The height depends on whether there are bands, so the layout has to ask sizeHint again.
    updateGeometry();
    viewport()->update();
}

const TBandedHeader::Band* TBandedHeader::bandOf(int logicalIndex) const
{
    // Both ends count, and where bands overlap the first in the list wins.
    for (const Band& b : m_bands)
        if (logicalIndex >= b.first && logicalIndex <= b.last)
            return &b;
    return nullptr;
}

QSize TBandedHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (!m_bands.isEmpty())
        s.setHeight(s.height() * 2);
    return s;
}

void TBandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const Band* band = bandOf(logicalIndex);
    if (!band) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Integer halving: a height of 45 gives the caption 22 and leaves 23 for the title.
    const int top = rect.height() / 2;
    // The band spans its visible columns; each of them draws it whole, so any repaint is complete.
    int left = -1;
    int width = 0;
    for (int c = band->first; c <= band->last; ++c) {
        if (isSectionHidden(c))
            continue;
        const int x = sectionViewportPosition(c);
        // The smallest position is kept because the user's column order may differ from the
        // logical one.
        left = left < 0 ? x : qMin(left, x);
        // Summed widths match the band's extent only while its visible columns stand side by side.
        width += sectionSize(c);
    }
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(left, rect.top(), width, top);
    opt.text = band->caption;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
    // The base class draws the title as usual, in a rectangle reduced to the lower part.
    QHeaderView::paintSection(painter, QRect(rect.left(), rect.top() + top, rect.width(), rect.height() - top),
                              logicalIndex);
}

} // namespace karvo::ui
