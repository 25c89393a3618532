#pragma once

#include <cstddef>
#include <vector>

namespace corvane::omc {

// One timed value of a chart's pen.
struct Sample {
    double time = 0.0;  // seconds
    double value = 0.0;
};

// The latest samples of one pen: a ring of fixed capacity whose oldest
// sample gives way to each new one, so a chart's memory stays at its ring
// size however long it runs.
class SampleRing {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    explicit SampleRing(std::size_t capacity = kDefaultCapacity);

    void Push(Sample sample);
    void Clear();

    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return samples_.size(); }
    bool Empty() const { return size_ == 0; }
    // The i-th sample held, oldest first (i < Size()).
    const Sample& At(std::size_t i) const;
    const Sample& Latest() const { return At(size_ - 1); }

private:
    std::vector<Sample> samples_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

}  // namespace corvane::omc
