// Boxes of what a canvas holds back before painting, found again by the horizontal strips they
// cross: whatever overlaps one of them must be painted after it.
//
// Units: device pixels. Boxes above the page's top share its first strip.
#pragma once

#include <QRectF>
#include <cstddef>
#include <vector>

namespace report {

class BoxSet {
  public:
    // `continues`: the box may continue one of the last few along the same rows or columns
    // (the frames of neighbouring cells), which then grows instead of a box being added.
    void Add(const QRectF& box, bool continues = false);
    bool Intersects(const QRectF& box) const;
    // Empties the set, keeping its memory for the next boxes.
    void Clear();
    bool IsEmpty() const { return used_ == 0; }

  private:
    static constexpr size_t kStrip = 256;  // device pixels
    struct Box {
        double left, top, right, bottom;
        bool Meets(const Box& other) const {
            return left < other.right && other.left < right && top < other.bottom &&
                   other.top < bottom;
        }
    };
    static Box BoxOf(const QRectF& rect);
    static size_t StripOf(double y);
    Box all_{};
    std::vector<std::vector<Box>> strips_;
    size_t used_ = 0;  // strips_ from used_ on are empty
};

}  // namespace report
