/*
 * Prepares sprite pixels on worker threads, from the cache or by painting, and hands them over
 * through TakeReady and Take. A job goes from queued to working to ready to taken, and the
 * exchange out of queued decides who prepares it. The mutex guards the queues and counters, and
 * changed_ wakes waiters when they move. Once every job is begun, workers write painted pictures
 * to the cache, and the last to leave may prune it. UseCache belongs before Start, because workers
 * read cache_ without the lock.
 */
#include "platform/render/SpriteLoader.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {
namespace {

#ifdef __linux__
constexpr int kWorkerNiceness = 10;
#endif

double SecondsSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

SpriteLoader::~SpriteLoader() {
    {
        // Set under the lock so that a worker about to wait cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    if (!toStore_.empty())
        Log::Info("sprite cache: %zu painted sprites were not kept (the game closed first)",
                  toStore_.size());
}

void SpriteLoader::UseCache(std::unique_ptr<SpritePixelCache> cache) {
    std::string why;
    if (cache && !cache->Open(why)) {
        Log::Warning("sprite cache: %s; every sprite is painted and none kept", why.c_str());
        // A null cache_ is what turns loading, storing and pruning off.
        cache.reset();
    }
    cache_ = std::move(cache);
}

// Each job keeps its own copy of the sprite, so workers never touch the caller's. Null and
// repeated entries are dropped.
void SpriteLoader::Start(const std::vector<const Sprite*>& order, std::size_t urgent) {
    started_ = std::chrono::steady_clock::now();
    jobs_.reserve(order.size());
    for (const Sprite* sprite : order)
        if (sprite && bySprite_.emplace(sprite, nullptr).second) {
            jobs_.push_back(std::make_unique<Job>(*sprite));
            bySprite_[sprite] = jobs_.back().get();
            // Counts distinct jobs: an order of A, A, B with urgent 3 gives 2.
            if (jobs_.size() <= urgent) urgent_ = jobs_.size();
        }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Half the cores: with more, the first frames (the main thread and the GL driver's own
    // threads) come later and the painting is no sooner done.
    const std::size_t helpers = std::min<std::size_t>(cores / 2, jobs_.size());
    workers_.reserve(helpers);
    try {
        for (std::size_t i = 0; i < helpers; ++i) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No threads here (a single-threaded build).
    }
    alone_ = workers_.empty();
    // Without workers every sprite is prepared here, before Start returns.
    if (alone_) {
        for (const auto& job : jobs_) {
            job->state = kWorking;
            Prepare(*job, false);
        }
        if (prune_) Prune();
    }
}

void SpriteLoader::Finish() {
    // A worker held back in Prepare would otherwise never end, and the join would hang.
    ReleasePainting();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void SpriteLoader::Prune() {
    if (!cache_) return;
    std::vector<std::string> kept;
    {
        std::lock_guard lock(mutex_);
        kept.reserve(jobs_.size());
        // A file that could not be used and was not rewritten is left off the list, so it is
        // removed along with files of sprites no longer loaded.
        for (const auto& job : jobs_)
            if (!job->unusable || job->rewritten) kept.push_back(cache_->PathOf(job->copy));
    }
    // Runs without the lock, so nobody waits on the disk.
    const SpritePixelCache::Pruned pruned = cache_->RemoveAllBut(kept);
    {
        std::lock_guard lock(mutex_);
        pruned_ = pruned.removed;
    }
    if (pruned.failed > 0)
        Log::Warning("sprite cache: %d stale files removed, %d could not be (%s)", pruned.removed,
                     pruned.failed, pruned.why.c_str());
    else if (pruned.removed > 0)
        Log::Info("sprite cache: %d stale files removed", pruned.removed);
}

// Holds back only painting past the urgent sprites; cache loads and pictures already begun go on.
void SpriteLoader::HoldPainting() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void SpriteLoader::ReleasePainting() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

bool SpriteLoader::Pending(const Sprite& sprite) const {
    const auto it = bySprite_.find(&sprite);
    // A sprite registered again in place has a new serial, so the job's pixels belong to its old
    // picture.
    return it != bySprite_.end() && it->second->copy.serial() == sprite.serial() &&
           it->second->state.load() != kTaken;
}

void SpriteLoader::Work() {
    bool yielding = false;
    for (std::size_t i = next_++; i < jobs_.size(); i = next_++) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        if (i >= urgent_ && !yielding) {
            yielding = true;
#ifdef __linux__
            // Past the sprites the first frame shows: below the main thread and the GL
            // driver's threads, which draw the frames meanwhile.
            setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWorkerNiceness);
#endif
        }
        Job& job = *jobs_[i];
        int expected = kQueued;
        // Fails when Take has already claimed the job, which is then skipped. Prepare returns
        // false only when the loader is stopping.
        if (job.state.compare_exchange_strong(expected, kWorking) && !Prepare(job, i >= urgent_))
            return;
    }
    // Every sprite is begun: now the writes, while others may still be painting.
    std::unique_lock lock(mutex_);
    // An empty queue is not the end while others are still painting, since they may add writes.
    while (!stop_) {
        if (!toStore_.empty())
            StoreQueued(lock);
        else if (prepared_ == jobs_.size())
            break;
        else
            changed_.wait(lock);
    }
    // The last to leave with nothing left to write prunes.
    if (stop_ || !prune_ || pruneBegun_ || storing_ > 0) return;
    pruneBegun_ = true;
    // Prune takes the mutex itself.
    lock.unlock();
    Prune();
}

// Loads or paints one job, publishes it as ready and wakes waiters. mayHold lets the painting be
// delayed by a hold or by too many unwritten pictures.
bool SpriteLoader::Prepare(Job& job, bool mayHold) {
    std::shared_ptr<Image> pixels;
    if (cache_) {
        SpritePixelCache::Loaded loaded = cache_->Load(job.copy);
        // A missing file is ordinary and leaves no note; other failures are reported when the job
        // is handed over.
        if (loaded.outcome == SpritePixelCache::Outcome::Read)
            pixels = std::make_shared<Image>(std::move(loaded.image));
        else if (loaded.outcome != SpritePixelCache::Outcome::Missing)
            job.note = cache_->PathOf(job.copy) + " " + loaded.why;
        job.unusable = !job.note.empty();
    }
    const bool painted = !pixels;
    if (painted && mayHold) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !held_ || stop_; });
        if (stop_ || !MakeRoom(lock, job)) return false;
    }
    if (painted) pixels = std::make_shared<Image>(job.copy.Paint());
    // Without worker threads there is nobody to write later: written here, at once.
    bool storedHere = false;
    if (painted && cache_ && alone_ && !storeFailed_) {
        storedHere = cache_->Store(job.copy, *pixels);
        if (!storedHere) StopStoring();
    }
    {
        std::lock_guard lock(mutex_);
        job.pixels = pixels;
        if (painted) {
            ++painted_;
            if (storedHere) {
                ++written_;
                job.rewritten = true;
            } else if (cache_ && !alone_ && !storeFailed_) {
                // Shares the image instead of copying it, so it stays in memory until written.
                job.storePixels = pixels;
                toStore_.push_back(&job);
                CountUnwritten(job);
            } else {
                // Storing may have failed since MakeRoom reserved the bytes, so they are given
                // back.
                UncountUnwritten(job);
            }
        } else {
            ++fromCache_;
        }
        job.state = kReady;
        ready_.push_back(&job);
        if (++prepared_ == jobs_.size()) readySeconds_ = SecondsSince(started_);
    }
    changed_.notify_all();
    return true;
}

// Needs a non-empty queue and the lock held. The lock is released during the write and held again
// on return, so callers must check shared state afresh.
void SpriteLoader::StoreQueued(std::unique_lock<std::mutex>& lock) {
    Job& job = *toStore_.front();
    toStore_.pop_front();
    // The pixels stay alive through the write even when the main thread has let its copy go.
    const std::shared_ptr<const Image> pixels = job.storePixels;
    ++storing_;
    lock.unlock();
    const bool ok = cache_->Store(job.copy, *pixels);
    lock.lock();
    --storing_;
    job.storePixels.reset();
    UncountUnwritten(job);
    if (ok) {
        ++written_;
        job.rewritten = true;
    } else if (!storeFailed_) {
        StopStoring();
    }
}

// Waits until this picture's bytes fit under the limit, writing queued pictures meanwhile. With a
// limit of 100 and 80 unwritten, 20 bytes go ahead and 30 wait. When nothing is unwritten even an
// oversized picture passes, or it would wait forever.
bool SpriteLoader::MakeRoom(std::unique_lock<std::mutex>& lock, Job& job) {
    if (!cache_ || storeFailed_) return true;  // nothing is kept for a write
    while (!stop_ && !storeFailed_ && !job.wanted && unwritten_ > 0 &&
           unwritten_ + job.bytes > maxUnwritten_) {
        if (!toStore_.empty())
            StoreQueued(lock);
        else
            changed_.wait(lock);  // for another worker's picture or write
    }
    if (stop_) return false;
    // Reserved before painting, under the same lock as the check, so two workers cannot claim the
    // same room.
    CountUnwritten(job);
    return true;
}

void SpriteLoader::CountUnwritten(Job& job) {
    // The flag makes repeated calls harmless; Prepare counts again after MakeRoom.
    if (job.counted) return;
    job.counted = true;
    unwritten_ += job.bytes;
    mostUnwritten_ = std::max(mostUnwritten_, unwritten_);
}

void SpriteLoader::UncountUnwritten(Job& job) {
    if (!job.counted) return;
    job.counted = false;
    unwritten_ -= job.bytes;
    // Freed room may let a worker waiting in MakeRoom go on.
    changed_.notify_all();
}

// Drops the queued writes and their byte counts. Called with the lock held, except when there are
// no workers.
void SpriteLoader::StopStoring() {
    storeFailed_ = true;
    for (Job* other : toStore_) {
        other->storePixels.reset();
        UncountUnwritten(*other);
    }
    toStore_.clear();
    Log::Warning("sprite cache: no more sprites are kept this run");
}

void SpriteLoader::Hand(Job& job, std::shared_ptr<const Image>& pixels) {
    std::string note;
    {
        std::lock_guard lock(mutex_);
        // Moved out, so the job keeps no pixels beyond a pending write.
        pixels = std::move(job.pixels);
        note = std::move(job.note);
        job.state = kTaken;
    }
    ++taken_;
    if (!note.empty()) Log::Warning("sprite cache: %s; painted again", note.c_str());
    if (drained()) {
        // report locks the mutex, so it must come after the block above.
        const Report r = report();
        Log::Info("sprites: %d ready in %.0f ms (%d from the cache, %d painted)", r.sprites,
                  r.readySeconds * 1000.0, r.fromCache, r.painted);
    }
}

// Never waits for a picture; null means none is ready now. The sprite returned is the job's copy,
// not the pointer given to Start.
const Sprite* SpriteLoader::TakeReady(std::shared_ptr<const Image>& pixels) {
    Job* job = nullptr;
    {
        std::lock_guard lock(mutex_);
        while (!ready_.empty() && !job) {
            Job* front = ready_.front();
            ready_.pop_front();
            // Jobs already handed out by Take are still in the queue and are skipped.
            if (front->state.load() == kReady) job = front;
        }
    }
    if (!job) return nullptr;
    Hand(*job, pixels);
    return &job->copy;
}

std::shared_ptr<const Image> SpriteLoader::Take(const Sprite& sprite) {
    if (!Pending(sprite)) return nullptr;
    Job& job = *bySprite_.at(&sprite);
    const auto start = std::chrono::steady_clock::now();
    // The main thread is to wait for this one: no more holding back (a worker may have it).
    if (job.state.load() != kReady) ReleasePainting();
    int expected = kQueued;
    // Nobody has begun it, so it is prepared on this thread instead of waiting for a worker.
    if (job.state.compare_exchange_strong(expected, kWorking)) {
        Prepare(job, false);
    } else {
        std::unique_lock lock(mutex_);
        // Lets a worker waiting in MakeRoom paint this picture despite the limit.
        job.wanted = true;
        changed_.notify_all();
        changed_.wait(lock, [&job] { return job.state.load() >= kReady; });
    }
    std::shared_ptr<const Image> pixels;
    Hand(job, pixels);
    waitedSeconds_ += SecondsSince(start);
    return pixels;
}

SpriteLoader::Report SpriteLoader::report() const {
    std::lock_guard lock(mutex_);
    Report r;
    r.sprites = static_cast<int>(jobs_.size());
    r.fromCache = fromCache_;
    r.painted = painted_;
    r.written = written_;
    r.writingStopped = storeFailed_;
    r.pruned = pruned_;
    r.mostUnwrittenBytes = mostUnwritten_;
    r.readySeconds = readySeconds_;
    r.waitedSeconds = waitedSeconds_;
    return r;
}

}  // namespace eng
