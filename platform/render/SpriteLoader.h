#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpritePixelCache.h"

namespace eng {

// Makes the pixels of many sprites in the background: worker threads (half the machine's
// cores: more only crowd out the main thread and the GL driver's threads) take the sprites in the
// order given, read each from the pixel cache when it holds them and paint it otherwise; painted
// ones are then written to the cache, after every sprite has been begun, so that no write holds up
// a picture, unless the painted pictures waiting for their write grow past a limit: a worker
// then writes some (or waits for others' writes) before it paints the next. The main thread
// collects the pixels as they come (TakeReady, between frames) or asks for one it needs at once
// (Take), which it then paints itself if no worker has begun it, or waits for. Each sprite is
// copied when the work starts, so the library may replace it meanwhile (the copy's serial tells).
// Without threads (a single-threaded build) Start makes every sprite itself before it returns: made
// between frames, the big ones would make the launch stutter.
class SpriteLoader {
  public:
    struct Report {
        int sprites = 0;                     // begun
        int fromCache = 0;                   // read from the pixel cache
        int painted = 0;                     // painted (no cache, or nothing usable in it)
        int written = 0;                     // written to the cache
        bool writingStopped = false;         // a write failed: no more are tried this run
        int pruned = 0;                      // stale files removed from the cache
        std::size_t mostUnwrittenBytes = 0;  // the most pixels held at once for their write
        double readySeconds = 0.0;   // from Start until the last one was ready; 0 until then
        double waitedSeconds = 0.0;  // the main thread's time in Take
    };

    SpriteLoader() = default;
    ~SpriteLoader();
    SpriteLoader(const SpriteLoader&) = delete;
    SpriteLoader& operator=(const SpriteLoader&) = delete;

    // Where pixels are looked up first and painted ones kept; set before Start. A cache whose
    // folder cannot be used is dropped with one log line.
    void UseCache(std::unique_ptr<SpritePixelCache> cache);
    // The order that Start is given holds every sprite there is: once all are in and written,
    // the cache's other files are removed (those of sprites gone or renamed), and so are the
    // unusable files found for its sprites that could not be written again. Off the main
    // thread, with one log line; a file that cannot be removed is only logged. Before Start.
    void PruneWhenDone() { prune_ = true; }
    // The most bytes of pictures that the workers paint past the urgent ones while painted
    // pictures still wait for their write (those being painted count too); one bigger than
    // this is painted when nothing waits. Before Start.
    void LimitUnwritten(std::size_t bytes) { maxUnwritten_ = bytes; }
    static constexpr std::size_t kDefaultMaxUnwritten = 8u << 20;
    // Begins the sprites, in this order (each once; repeats are skipped). The first `urgent`
    // are painted at the threads' normal priority, the others below it (on Linux), so that
    // they take no time from the frames drawn meanwhile.
    void Start(const std::vector<const Sprite*>& order, std::size_t urgent = 0);

    // Until ReleasePainting, the workers paint only the urgent sprites; the others are read
    // from the cache, or wait to be painted: for a start whose main thread is busy meanwhile
    // with work that many painters would slow down. Take lets them go on.
    void HoldPainting();
    void ReleasePainting();

    // Whether this sprite, as it is now, was begun and not taken yet.
    bool Pending(const Sprite& sprite) const;
    // One sprite whose pixels are ready, first come first served, with its pixels; nullptr when
    // none is ready now. What is returned is the loader's copy of the sprite as it was begun
    // (the library's may have been replaced or removed since: find it by name and compare
    // serials).
    const Sprite* TakeReady(std::shared_ptr<const Image>& pixels);
    // A pending sprite's pixels, now (see above); nullptr if it is not pending.
    std::shared_ptr<const Image> Take(const Sprite& sprite);
    // Waits until the workers are done: every sprite made and written, the cache pruned.
    void Finish();
    // Every begun sprite has been taken.
    bool drained() const { return taken_ == jobs_.size(); }
    Report report() const;

  private:
    enum State : int { kQueued, kWorking, kReady, kTaken };
    struct Job {
        explicit Job(const Sprite& s)
            : sprite(&s),
              copy(s),
              bytes(static_cast<std::size_t>(s.widthPx()) * static_cast<std::size_t>(s.heightPx()) *
                    4) {}
        const Sprite* sprite;
        Sprite copy;
        std::atomic<int> state{kQueued};
        std::shared_ptr<const Image> pixels;       // for the main thread, until taken
        std::shared_ptr<const Image> storePixels;  // for the cache, until written
        std::string note;       // a line to log when taken: what was wrong with the cached file
        bool unusable = false;  // a file was there but could not be used
        bool rewritten = false;
        std::size_t bytes;     // its pixels' size
        bool counted = false;  // its bytes are in unwritten_
        bool wanted = false;   // the main thread waits for it: no more room is made first
    };

    void Work();
    // Reads or paints the job's pixels; false when the loader stopped while it was held back
    // (`mayHold`: a worker's job past the urgent ones).
    bool Prepare(Job& job, bool mayHold);
    void Hand(Job& job, std::shared_ptr<const Image>& pixels);
    void StoreQueued(std::unique_lock<std::mutex>& lock);
    // Before a worker paints a job past the urgent ones (the lock held): writes queued
    // pictures, or waits for other workers, until the job's pixels fit under the limit beside
    // those waiting for their write, or the main thread wants the job; false when the loader
    // stopped meanwhile.
    bool MakeRoom(std::unique_lock<std::mutex>& lock, Job& job);
    void CountUnwritten(Job& job);
    void UncountUnwritten(Job& job);
    // After a failed write (called with the lock held, or with no workers).
    void StopStoring();
    void Prune();

    std::unique_ptr<SpritePixelCache> cache_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::unordered_map<const Sprite*, Job*> bySprite_;
    std::vector<std::thread> workers_;
    std::atomic<std::size_t> next_{0};
    std::size_t urgent_ = 0;
    std::atomic<bool> alone_{false};  // no worker could be started: all work is the caller's
    std::chrono::steady_clock::time_point started_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // a job became ready, a write was queued, or stop
    std::deque<Job*> ready_;           // ready, in the order they became so
    std::deque<Job*> toStore_;         // painted, to be written to the cache
    std::size_t prepared_ = 0;         // jobs ready or taken
    bool stop_ = false;
    bool held_ = false;
    bool prune_ = false;
    bool pruneBegun_ = false;
    int storing_ = 0;  // writes under way
    std::size_t maxUnwritten_ = kDefaultMaxUnwritten;
    std::size_t unwritten_ = 0;  // bytes of counted jobs: painted by a worker or to be written
    std::size_t mostUnwritten_ = 0;
    bool storeFailed_ = false;
    int fromCache_ = 0, painted_ = 0, written_ = 0, pruned_ = 0;
    double readySeconds_ = 0.0;

    // Main thread only.
    std::size_t taken_ = 0;
    double waitedSeconds_ = 0.0;
};

}  // namespace eng
