// Typing a row through the grid as the operator does (F2, the weight, Enter, for each half): the
// row is written, and the list repaints that row, not the whole list.

#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/widgets.h"
#include "screen_session.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

class DigitacaoTest : public test::ScreenSessionTest {
protected:
    DigitacaoTest() : ScreenSessionTest(ui::Answer::Ok) {}
};

TEST_P(DigitacaoTest, APostedRowChangesOnlyItsOwnRowInTheList)
{
    showScreen();
    pickLot(1002);
    auto* grid = screen->DBGrid1;
    auto* model = screen->DS_MainTable;
    grid->setFocus();
    grid->setCurrentIndex(model->index(1, TF_CarcacaPesagem::ColPeso1));
    QApplication::processEvents();

    int resets = 0, layouts = 0, rowsOutside = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
        if (a.row() != 1 || b.row() != 1)
            ++rowsOutside;
    });
    for (const char* peso : {"141,5", "140,5"}) {
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(peso));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
    EXPECT_EQ(grid->currentIndex().row(), 2); // the cursor went on to the next row
    const double id
        = screen->MainTable->valueAt(1, screen->MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"))).toNumber();
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT PESO1 + PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1").arg(id))
            .toNumber(),
        282);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(rowsOutside, 0);
}

// Every cell typed moves the focus into its editor and back; the list repaints the row being
// typed (and the next one, when the cursor moves on), never every row on screen.
TEST_P(DigitacaoTest, TypingARowRepaintsOnlyItsRows)
{
    showScreen();
    pickLot(1002);
    auto* grid = screen->DBGrid1;
    grid->setFocus();
    grid->setCurrentIndex(screen->DS_MainTable->index(1, TF_CarcacaPesagem::ColPeso1));
    QApplication::processEvents();

    struct Pinturas : QObject {
        QVector<QRect> areas;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                areas << static_cast<QPaintEvent*>(e)->rect();
            return false;
        }
    } pinturas;
    grid->viewport()->installEventFilter(&pinturas);
    for (const char* peso : {"141,5", "140,5"}) {
        QTest::keyClick(grid, Qt::Key_F2);
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(peso));
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QChar(u'|')));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    ASSERT_FALSE(pinturas.areas.isEmpty());
    const int linhas = grid->rowHeight(1) * 2 + 1;
    ASSERT_GT(grid->viewport()->height(), linhas * 2); // a list taller than what may be repainted
    for (const QRect& r : pinturas.areas)
        EXPECT_LE(r.height(), linhas) << r.y() << " " << r.height();
}

KARVO_INSTANTIATE_ENGINES(DigitacaoTest);

} // namespace
