#include "report/qt/box_set.h"

#include <cmath>

namespace report {

void BoxSet::Add(const QRectF& box) {
    all_ |= box;
    const auto first = static_cast<int64_t>(std::floor(box.top() / kStrip));
    const auto last = static_cast<int64_t>(std::floor(box.bottom() / kStrip));
    for (int64_t strip = first; strip <= last; ++strip)
        strips_[strip].push_back(box);
}

bool BoxSet::Intersects(const QRectF& box) const {
    if (!all_.intersects(box)) return false;
    const auto first = static_cast<int64_t>(std::floor(box.top() / kStrip));
    const auto last = static_cast<int64_t>(std::floor(box.bottom() / kStrip));
    for (auto strip = strips_.lower_bound(first); strip != strips_.end() && strip->first <= last;
         ++strip) {
        for (const QRectF& other : strip->second)
            if (other.intersects(box)) return true;
    }
    return false;
}

void BoxSet::Clear() {
    all_ = QRectF();
    strips_.clear();
}

}  // namespace report
