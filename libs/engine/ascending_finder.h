// Finds keys in an ordered map that is asked mostly in ascending key order, as a plan's items come: the
// projection's set-up looks up each item's changes, overrides and spending this way.
#pragma once

#include <iterator>

namespace qm {

// Walks on from the last answer instead of descending the tree again, and descends only for a key that is
// not above the ones passed. The map must outlive the finder and not change while it is used.
template <typename Map>
class AscendingFinder {
 public:
  explicit AscendingFinder(const Map& map) : map_(map), at_(map.begin()) {}

  // The value under the key, or null when the map has none.
  const typename Map::mapped_type* find(const typename Map::key_type& key) {
    if (at_ != map_.begin() && !(std::prev(at_)->first < key)) {
      at_ = map_.lower_bound(key);
    } else {
      while (at_ != map_.end() && at_->first < key) ++at_;
    }
    return at_ != map_.end() && at_->first == key ? &at_->second : nullptr;
  }

 private:
  const Map& map_;
  typename Map::const_iterator at_;
};

}  // namespace qm
