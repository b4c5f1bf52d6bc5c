// Boxes of what a canvas holds back before painting, found again by the horizontal strips they
// cross: whatever overlaps one of them must be painted after it.
//
// Units: device pixels.
#pragma once

#include <QRectF>
#include <cstdint>
#include <map>
#include <vector>

namespace report {

class BoxSet {
  public:
    void Add(const QRectF& box);
    bool Intersects(const QRectF& box) const;
    void Clear();
    bool IsEmpty() const { return strips_.empty(); }

  private:
    static constexpr double kStrip = 256;  // device pixels
    QRectF all_;
    std::map<int64_t, std::vector<QRectF>> strips_;
};

}  // namespace report
