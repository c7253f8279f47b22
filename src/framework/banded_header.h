#pragma once
// Column header of a grid with bands: a band is a caption drawn over a run of neighbouring columns,
// whose own titles sit under it; columns outside any band take the header's full height. A band
// whose columns are all hidden disappears with them.

#include <QHeaderView>
#include <QVector>

namespace karvo::ui {

class TBandedHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        int first = 0; // logical columns, both included
        int last = 0;
    };

    explicit TBandedHeader(QWidget* parent = nullptr);
    void setBands(const QVector<Band>& bands);
    const QVector<Band>& bands() const { return m_bands; }
    // The band over a column; null when it has none.
    const Band* bandOf(int logicalIndex) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QVector<Band> m_bands;
};

} // namespace karvo::ui
