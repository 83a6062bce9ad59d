/*
 * Implements ParallelOutput. The main thread fills a batch through NewEntry and Added, taking each
 * capture's index and header flag as it arrives, so numbering matches a single thread. Submit
 * queues the full batch for the workers and appends it to inFlight_. Workers decode it with their
 * own session copy and mark it done under the mutex. The main thread then writes finished batches
 * from the front, in order, and keeps the emptied batches in spare_ for reuse. Once maxInFlight_
 * batches are outstanding, Submit waits for the oldest batch to finish.
 */
#include "parallel_output.h"

#include <sched.h>

#include <utility>

namespace vireo::cli {

namespace {

// Captures per batch: enough that handing a batch over costs little against decoding it, few
// enough that every worker gets many batches of a large input.
constexpr std::size_t kBatchSize = 128;
// Batches in flight per worker: the main thread reads ahead this far, and no further, so the
// memory held stays bounded whatever the input's size (a capture takes 4.5 KiB in a batch).
constexpr std::size_t kBatchesPerWorker = 3;

}  // namespace

// Counts the processors in this process's affinity mask, falls back to hardware_concurrency, and
// then to 1.
int AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

ParallelOutput::ParallelOutput(Output& output, const DecodeSession& session, int jobs)
    : output_(output),
      layOutInWorkers_(!(session.UserTried() && session.State().options.userAuto)),
      carry_(session.State()),
      maxInFlight_(kBatchesPerWorker * std::size_t(jobs)) {
    // Each worker decodes in its own copy of the session, so decoding takes no lock.
    sessions_.assign(std::size_t(jobs), session);
    threads_.reserve(std::size_t(jobs));
    for (std::size_t w = 0; w < std::size_t(jobs); ++w) threads_.emplace_back([this, w] { Work(w); });
}

ParallelOutput::~ParallelOutput() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Workers exit only once the queue is empty, so batches already queued are still decoded
        // before the join.
        stopping_ = true;
    }
    workReady_.notify_all();
    for (auto& t : threads_) t.join();
}

void ParallelOutput::OnCapture(const CaptureItem& item) {
    Entry& e = NewEntry();
    e.capture = true;
    e.item = item;
    e.index = output_.TakeIndex();
    // The header flag is taken on the main thread, so only the first capture in input order gets
    // it.
    e.header = output_.TakeHeader();
    Added();
}

void ParallelOutput::OnEvent(std::string_view event) {
    NewEntry().text = output_.EventText(event);
    Added();
}

void ParallelOutput::OnSourceEvent(const std::string& source, std::string_view event) {
    NewEntry().text = output_.SourceEventText(source, event);
    Added();
}

ParallelOutput::Entry& ParallelOutput::NewEntry() {
    if (!current_) {
        // Emptied batches keep their reserved entries and are reused before a new one is
        // allocated.
        if (!spare_.empty()) {
            current_ = std::move(spare_.back());
            spare_.pop_back();
        } else {
            current_ = std::make_unique<Batch>();
            current_->entries.reserve(kBatchSize);
        }
    }
    return current_->entries.emplace_back();
}

void ParallelOutput::Added() {
    // A batch is handed over once it reaches kBatchSize entries; a partly filled one waits for
    // more input or for Finish.
    if (current_->entries.size() >= kBatchSize) Submit();
}

void ParallelOutput::Submit() {
    if (!current_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(current_.get());
    }
    workReady_.notify_one();
    inFlight_.push_back(std::move(current_));
    WriteFinished(false);
}

void ParallelOutput::Finish() {
    Submit();
    WriteFinished(true);
}

void ParallelOutput::WriteFinished(bool all) {
    while (!inFlight_.empty()) {
        Batch& front = *inFlight_.front();
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!front.done) {
                // While the oldest batch is unfinished and the limit is not reached, this returns
                // so the main thread can keep reading. With `all`, or at the limit, it waits.
                if (!all && inFlight_.size() < maxInFlight_) return;
                batchDone_.wait(lock, [&front] { return front.done; });
            }
        }
        for (Entry& e : front.entries) Write(e);
        // clear keeps the vector's capacity for reuse.
        front.entries.clear();
        front.done = false;
        spare_.push_back(std::move(inFlight_.front()));
        inFlight_.pop_front();
    }
}

void ParallelOutput::Write(Entry& e) {
    if (e.capture && !layOutInWorkers_) {
        DecodedCapture& d = *e.decoded;
        // The automatic search keeps the last scheme that matched selected.
        if (d.userMatched) {
            // A match updates the carried selection, and later unmatched captures show this
            // scheme's index and name instead of the worker's.
            carry_.options.userIndex = d.userIndex;
        } else {
            d.userIndex = carry_.options.userIndex;
            d.userName.clear();
            SelectedUserSchemeName(carry_, d.userName);
        }
        e.text = output_.CaptureText(e.item, e.index, d, e.header);
    }
    output_.WriteLine(e.text);
    if (e.capture) output_.Compare(e.index, e.item, e.airDecoded);
}

void ParallelOutput::Work(std::size_t worker) {
    DecodeSession& session = sessions_[worker];
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            workReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // The predicate returns only when stopping or when work is queued, so an empty queue
            // here means stopping.
            if (queue_.empty()) return;
            batch = queue_.front();
            queue_.pop_front();
        }
        for (Entry& e : batch->entries) {
            // Events already carry their text from the main thread.
            if (!e.capture) continue;
            DecodedCapture d = session.Decode(e.item.record);
            e.airDecoded = d.airDecoded;
            if (layOutInWorkers_)
                e.text = output_.CaptureText(e.item, e.index, d, e.header);
            else
                e.decoded = std::make_unique<DecodedCapture>(std::move(d));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // done is set under the mutex so that the waiting predicate on the main thread sees
            // it.
            batch->done = true;
        }
        batchDone_.notify_all();
    }
}

}  // namespace vireo::cli
