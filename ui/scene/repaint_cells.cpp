#include "scene/repaint_cells.h"

#include <algorithm>

namespace nebulor {

RepaintCells::RepaintCells(QSize frame)
    : frame_(frame.expandedTo(QSize(0, 0))),
      columns_((frame_.width() + kCell - 1) / kCell),
      rows_((frame_.height() + kCell - 1) / kCell),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

void RepaintCells::Mark(const QRect& pixels) {
    const QRect inside = pixels & QRect(QPoint(0, 0), frame_);
    if (inside.isEmpty()) return;
    const int left = inside.left() / kCell;
    const int right = inside.right() / kCell;
    for (int row = inside.top() / kCell; row <= inside.bottom() / kCell; ++row) {
        std::fill_n(RowStart(row) + left, right - left + 1, 1);
    }
}

bool RepaintCells::SameRuns(int row, int other) const {
    return std::equal(RowStart(row), RowStart(row + 1), RowStart(other));
}

// Rows of cells with the same marks make one band of the region, and each run of
// marked cells within a band one rectangle: the banded form QRegion keeps itself,
// so it takes the rectangles as they are.
QRegion RepaintCells::Region() const {
    std::vector<QRect> rects;
    for (int top = 0; top < rows_;) {
        int bottom = top;
        while (bottom + 1 < rows_ && SameRuns(bottom + 1, top)) ++bottom;
        const int y = top * kCell;
        const int height = std::min((bottom + 1) * kCell, frame_.height()) - y;
        for (int column = 0; column < columns_;) {
            if (!Marked(column, top)) {
                ++column;
                continue;
            }
            int end = column;
            while (end < columns_ && Marked(end, top)) ++end;
            const int x = column * kCell;
            rects.emplace_back(x, y, std::min(end * kCell, frame_.width()) - x, height);
            column = end;
        }
        top = bottom + 1;
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace nebulor
