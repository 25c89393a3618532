/*
 * Tests the worker thread, its message queue and events in the platform layer. A WorkerThread
 * starts suspended, takes messages posted to its thread id, and runs its handler on its own
 * thread. The handler can post answers back to a window on the main thread, which the test pumps
 * until they arrive. Stop either joins the thread or detaches it when the handler is still busy
 * after the timeout. Payloads are counted by CountedPayload so that each test can check they are
 * destroyed exactly once, whether they are handled, refused or left queued.
 */
#include "platform/WorkerThread.h"

#include "PlatformTestSupport.h"
#include "platform/Event.h"
#include "platform/MessageQueue.h"
#include "platform/ThreadRegistry.h"

#include <chrono>
#include <thread>

namespace corvane {
namespace worker_thread_test {
namespace {

using namespace std::chrono_literals;
using test::CountedPayload;
using test::PlatformTest;
using test::RecordingWindow;

// Job and reply ids sit above kUserMessage and differ from each other, so the window can tell the
// worker's answer apart.
constexpr MessageId kJob = kUserMessage + 10;
constexpr MessageId kDone = kUserMessage + 11;

using WorkerThreadTest = PlatformTest;

TEST_F(WorkerThreadTest, RoundTripBetweenWorkerAndWindow)
{
    RecordingWindow window;
    std::atomic<int> destroyed = 0;
    std::thread::id workerId;
    // The handler runs on the worker thread. It records that thread's id and answers with wParam
    // plus the payload's tag, or plus 0 when the message has no payload.
    WorkerThread worker(App().Threads(), [&](Message& m) {
        workerId = std::this_thread::get_id();
        auto payload = m.TakePayload<CountedPayload>();
        App().PostMessage(window.Handle(), kDone, m.wParam + static_cast<std::uintptr_t>(payload ? payload->tag : 0));
    });
    // Posted while suspended: waits for Resume.
    EXPECT_TRUE(
        App().PostThreadMessage(worker.ThreadId(), kJob, 40, 0, std::make_unique<CountedPayload>(destroyed, 2)));
    // A new worker is suspended, so the job posted above stays queued until Resume.
    EXPECT_FALSE(worker.Running());
    worker.Resume();
    EXPECT_TRUE(worker.Running());
    // The worker answers on its own thread; a busy machine may take a while.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls for up to 20 s. WaitMilliseconds(0) gives the main thread a chance to deliver the
    // kDone post to the window, and the 1 ms sleep keeps the loop from spinning.
    while (window.received.empty() && std::chrono::steady_clock::now() < giveUp) {
        App().WaitMilliseconds(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(window.received.size(), 1u);
    // wParam 40 plus payload tag 2 gives 42.
    EXPECT_EQ(window.received[0].wParam, 42u);
    EXPECT_EQ(worker.Stop(), WorkerThread::StopResult::Joined);
    // The payload taken by the handler is destroyed once it goes out of scope, so exactly one
    // destruction is counted.
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(workerId, std::this_thread::get_id());
    EXPECT_FALSE(worker.Running());
}

TEST_F(WorkerThreadTest, StopIsBoundedAndLeavesABusyThreadRunning)
{
    Event release(Event::Reset::Manual);
    Event entered(Event::Reset::Manual);
    std::atomic<int> destroyed = 0;
    // finished is shared and captured by value, so the detached thread's handler keeps it alive
    // after the worker object is gone; release and entered are declared outside the block and
    // outlive it.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        WorkerThread worker(App().Threads(), [&release, &entered, finished](Message&) {
            entered.Set();
            release.Wait(5s);
            *finished = true;
        });
        worker.Resume();
        worker.Post(kJob);
        // Waiting until the handler has entered makes sure Stop meets a busy thread rather than an
        // idle one.
        ASSERT_TRUE(entered.Wait(5s));
        // The handler waits up to 5 s for release, far longer than the 20 ms Stop allows, so Stop
        // gives up and detaches.
        EXPECT_EQ(worker.Stop(20ms), WorkerThread::StopResult::Detached);
        // After the stop the thread's id no longer takes messages.
        EXPECT_FALSE(
            App().PostThreadMessage(worker.ThreadId(), kJob, 0, 0, std::make_unique<CountedPayload>(destroyed, 1)));
        // A refused post still destroys its payload instead of leaking it.
        EXPECT_EQ(destroyed, 1);
    }
    // The detached thread still runs on its own state and finishes.
    release.Set();
    // Gives the released thread up to 500 × 10 ms = 5 s to finish.
    for (int i = 0; i < 500 && !*finished; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(*finished);
}

TEST_F(WorkerThreadTest, QueuedPayloadsAreDestroyedWhenANeverStartedThreadGoes)
{
    std::atomic<int> destroyed = 0;
    {
        // The worker is never resumed, so both posts stay queued until its destructor runs.
        WorkerThread worker(App().Threads(), [](Message&) {});
        worker.Post(kJob, 0, 0, std::make_unique<CountedPayload>(destroyed, 1));
        worker.Post(kJob, 0, 0, std::make_unique<CountedPayload>(destroyed, 2));
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(MessageQueueTest, AnUnboundedWaitEndsWithAPostOrWhenTheQueueCloses)
{
    MessageQueue queue;
    std::thread poster([&queue] {
        Message message;
        message.id = kUserMessage + 7;
        (void)queue.Post(std::move(message));
    });
    // Wait has no timeout; it returns whether the poster has already posted or posts afterwards.
    const std::optional<Message> taken = queue.Wait();
    poster.join();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->id, kUserMessage + 7);

    std::thread closer([&queue] { queue.Close(); });
    // The queue is empty again here, so only Close from the other thread can end this wait, and it
    // ends with no message.
    EXPECT_FALSE(queue.Wait().has_value());
    closer.join();
}

TEST(EventTest, ManualAndAutomaticReset)
{
    Event manual(Event::Reset::Manual);
    // An event starts unset unless asked otherwise, so a timed wait fails.
    EXPECT_FALSE(manual.Wait(1ms));
    manual.Set();
    EXPECT_TRUE(manual.Wait(0ms));
    EXPECT_TRUE(manual.Wait(0ms)) << "a manual event stays set";
    manual.Clear();
    EXPECT_FALSE(manual.IsSet());

    // The second argument creates the event already set; the first wait consumes that state.
    Event automatic(Event::Reset::Automatic, true);
    EXPECT_TRUE(automatic.Wait(0ms));
    EXPECT_FALSE(automatic.Wait(1ms)) << "an automatic event lets one waiter through";

    // A Set from another thread wakes the pending wait well before its 5 s limit.
    std::thread setter([&] { automatic.Set(); });
    EXPECT_TRUE(automatic.Wait(5s));
    setter.join();
}

}  // namespace
}  // namespace worker_thread_test
}  // namespace corvane
