// The part of the frame to repaint, gathered on a grid of square cells. Marking a
// rectangle costs a few stores however many rectangles came before, and the region
// is built once at the end, with no allocation per star: a tick at a 1 ms rate can
// move hundreds of stars.
#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstddef>
#include <vector>

namespace nebulor {

class RepaintCells {
public:
    static constexpr int kCell = 32;

    // A grid over a frame of `frame` pixels; nothing marked.
    explicit RepaintCells(QSize frame);

    // Marks every cell that `pixels` touches; what lies outside the frame is dropped.
    void Mark(const QRect& pixels);

    // The marked cells as a region of whole cells, cut to the frame.
    QRegion Region() const;

private:
    using Cells = std::vector<unsigned char>;
    Cells::iterator RowStart(int row) {
        return cells_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
    }
    Cells::const_iterator RowStart(int row) const {
        return cells_.cbegin() + static_cast<std::ptrdiff_t>(row) * columns_;
    }
    bool Marked(int column, int row) const { return RowStart(row)[column] != 0; }
    bool SameRuns(int row, int other) const;

    QSize frame_;
    int columns_ = 0;
    int rows_ = 0;
    Cells cells_;
};

}  // namespace nebulor
