// The region to repaint gathered on a grid of cells: whole cells, cut to the frame,
// in the same banded form QRegion builds itself, so regions compare equal.
#include <QtTest>
#include <random>

#include "scene/repaint_cells.h"

using nebulor::RepaintCells;

namespace {

// The cells a rectangle touches, united one by one the slow way.
QRegion NaiveCells(const QList<QRect>& marked, QSize frame) {
    constexpr int kCell = RepaintCells::kCell;
    QRegion region;
    for (const QRect& pixels : marked) {
        const QRect inside = pixels & QRect(QPoint(0, 0), frame);
        if (inside.isEmpty()) continue;
        const QPoint first(inside.left() / kCell * kCell, inside.top() / kCell * kCell);
        const QPoint last((inside.right() / kCell + 1) * kCell - 1,
                          (inside.bottom() / kCell + 1) * kCell - 1);
        region += QRect(first, last) & QRect(QPoint(0, 0), frame);
    }
    return region;
}

}  // namespace

class RepaintCellsTest : public QObject {
    Q_OBJECT

private slots:
    void marksWholeCellsCutToTheFrame_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QList<QRect>>("marked");
        QTest::addColumn<QRegion>("expected");
        const QSize hd(1920, 1080);
        QTest::newRow("nothing") << hd << QList<QRect>{} << QRegion();
        QTest::newRow("one pixel")
            << hd << QList<QRect>{QRect(33, 40, 1, 1)} << QRegion(32, 32, 32, 32);
        QTest::newRow("across a cell edge")
            << hd << QList<QRect>{QRect(30, 0, 4, 1)} << QRegion(0, 0, 64, 32);
        QTest::newRow("off the top left")
            << hd << QList<QRect>{QRect(-10, -10, 20, 20)} << QRegion(0, 0, 32, 32);
        QTest::newRow("wholly outside") << hd << QList<QRect>{QRect(1920, 0, 5, 5)} << QRegion();
        // 100 x 70: the last column is 4 pixels wide, the last row 6 pixels high.
        QTest::newRow("partial last cells")
            << QSize(100, 70) << QList<QRect>{QRect(90, 60, 20, 5)} << QRegion(64, 32, 36, 38);
        QTest::newRow("empty frame") << QSize(0, 0) << QList<QRect>{QRect(0, 0, 5, 5)} << QRegion();
    }
    void marksWholeCellsCutToTheFrame() {
        QFETCH(QSize, frame);
        QFETCH(QList<QRect>, marked);
        QFETCH(QRegion, expected);
        RepaintCells cells(frame);
        for (const QRect& r : marked) cells.Mark(r);
        QCOMPARE(cells.Region(), expected);
    }

    // Random crowds of star-sized and larger rectangles, some over the edges: the
    // region equals the slow union rectangle for rectangle.
    void equalsTheUnionOfItsCells() {
        std::mt19937 random(1213);
        for (int round = 0; round < 300; ++round) {
            const QSize frame(1 + random() % 700, 1 + random() % 500);
            QList<QRect> marked;
            for (int n = random() % 40; n-- > 0;) {
                marked.append(QRect(
                    static_cast<int>(random() % 800) - 50, static_cast<int>(random() % 600) - 50,
                    1 + random() % (random() % 4 == 0 ? 300 : 20), 1 + random() % 40));
            }
            RepaintCells cells(frame);
            for (const QRect& r : marked) cells.Mark(r);
            const QRegion expected = NaiveCells(marked, frame);
            QVERIFY2(cells.Region() == expected, qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }
};

QTEST_GUILESS_MAIN(RepaintCellsTest)
#include "repaint_cells_test.moc"
