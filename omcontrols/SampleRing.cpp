/*
 * A circular buffer over a vector of at least one slot: first_ is the oldest sample's slot and
 * size_ the count held, so index i is at (first_ + i) modulo capacity.
 */
#include "omcontrols/SampleRing.h"

#include <algorithm>

namespace corvane::omc {

SampleRing::SampleRing(std::size_t capacity) : samples_(std::max<std::size_t>(capacity, 1)) {}

void SampleRing::Push(Sample sample)
{
    if (size_ < samples_.size()) {
        samples_[(first_ + size_) % samples_.size()] = sample;
        ++size_;
        return;
    }
    // When full, the oldest slot is overwritten and first_ moves on. With capacity 3 holding a, b,
    // c, pushing d gives slots d, b, c with first_ 1, read in order as b, c, d.
    samples_[first_] = sample;
    first_ = (first_ + 1) % samples_.size();
}

void SampleRing::Clear()
{
    first_ = 0;
    size_ = 0;
}

const Sample& SampleRing::At(std::size_t i) const { return samples_[(first_ + i) % samples_.size()]; }

}  // namespace corvane::omc
