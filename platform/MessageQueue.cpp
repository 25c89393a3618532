/*
 * A mutex-guarded first-in, first-out queue with a condition variable: Post appends, signals one
 * waiter and calls the wake callback; Take removes without blocking, optionally the first message
 * for one window; both Waits block on the condition; Close marks the queue closed, empties it and
 * wakes every waiter, whose Wait then returns nullopt.
 */
#include "platform/MessageQueue.h"

#include <algorithm>

namespace corvane {

bool MessageQueue::Post(Message message)
{
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return false;  // the message and its payload are destroyed here
        messages_.push_back(std::move(message));
    }
    // Signalled after the lock is released, so the woken thread does not at once block on the
    // mutex; wake_ runs unlocked too and may call back into the queue.
    posted_.notify_one();
    if (wake_)
        wake_();
    return true;
}

std::optional<Message> MessageQueue::Take(WindowHandle only)
{
    std::lock_guard lock(mutex_);
    // With a window given, earlier messages for other windows stay in place and in order.
    auto it = only
        ? std::find_if(messages_.begin(), messages_.end(), [only](const Message& m) { return m.window == only; })
        : messages_.begin();
    if (it == messages_.end())
        return std::nullopt;
    Message message = std::move(*it);
    messages_.erase(it);
    return message;
}

std::optional<Message> MessageQueue::Wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // wait_for gives false on timeout; a close with nothing queued also ends in nullopt.
    if (!posted_.wait_for(lock, timeout, [this] { return !messages_.empty() || closed_; }) || messages_.empty())
        return std::nullopt;
    Message message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

std::optional<Message> MessageQueue::Wait()
{
    std::unique_lock lock(mutex_);
    posted_.wait(lock, [this] { return !messages_.empty() || closed_; });
    if (messages_.empty())
        return std::nullopt;
    Message message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

void MessageQueue::Close()
{
    std::deque<Message> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        // Swapping empties the queue under the lock at little cost.
        dropped.swap(messages_);
    }
    posted_.notify_all();
    // dropped (and every payload in it) is destroyed outside the lock
}

bool MessageQueue::Empty() const
{
    std::lock_guard lock(mutex_);
    return messages_.empty();
}

}  // namespace corvane
