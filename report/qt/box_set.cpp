#include "report/qt/box_set.h"

#include <algorithm>
#include <cmath>

namespace report {

size_t BoxSet::StripOf(double y) {
    // far below any page, a strip per box would cost memory for nothing
    constexpr size_t kLastStrip = 4096;
    if (!(y > 0)) return 0;
    if (y >= kLastStrip * kStrip) return kLastStrip;
    return static_cast<size_t>(y) / kStrip;
}

BoxSet::Box BoxSet::BoxOf(const QRectF& rect) {
    const double x1 = rect.x(), y1 = rect.y(), x2 = x1 + rect.width(), y2 = y1 + rect.height();
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void BoxSet::Add(const QRectF& rect, bool continues) {
    const Box box = BoxOf(rect);
    if (box.left >= box.right || box.top >= box.bottom) return;  // covers nothing
    if (used_ == 0) {
        all_ = box;
    } else {
        all_ = {std::min(all_.left, box.left), std::min(all_.top, box.top),
                std::max(all_.right, box.right), std::max(all_.bottom, box.bottom)};
    }
    const size_t first = StripOf(box.top);
    const size_t last = StripOf(box.bottom);
    if (last >= strips_.size()) strips_.resize(last + 1);
    for (size_t strip = first; strip <= last; ++strip) {
        std::vector<Box>& boxes = strips_[strip];
        // the frames of neighbouring cells add up to a few long boxes
        bool merged = false;
        const size_t look = continues ? std::min<size_t>(boxes.size(), 4) : 0;
        for (size_t i = boxes.size() - look; i < boxes.size() && !merged; ++i) {
            Box& other = boxes[i];
            if (other.top == box.top && other.bottom == box.bottom && other.left <= box.right &&
                box.left <= other.right) {
                other.left = std::min(other.left, box.left);
                other.right = std::max(other.right, box.right);
                merged = true;
            } else if (other.left == box.left && other.right == box.right &&
                       other.top <= box.bottom && box.top <= other.bottom) {
                other.top = std::min(other.top, box.top);
                other.bottom = std::max(other.bottom, box.bottom);
                merged = true;
            }
        }
        if (!merged) boxes.push_back(box);
    }
    used_ = std::max(used_, last + 1);
}

bool BoxSet::Intersects(const QRectF& rect) const {
    if (used_ == 0) return false;
    const Box box = BoxOf(rect);
    if (!all_.Meets(box)) return false;
    const size_t first = StripOf(box.top);
    const size_t last = std::min(StripOf(box.bottom), used_ - 1);
    for (size_t strip = first; strip <= last; ++strip) {
        for (const Box& other : strips_[strip])
            if (other.Meets(box)) return true;
    }
    return false;
}

void BoxSet::Clear() {
    all_ = {};
    for (size_t strip = 0; strip < used_; ++strip)
        strips_[strip].clear();
    used_ = 0;
}

}  // namespace report
