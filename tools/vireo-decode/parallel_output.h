// --jobs N: the captures of all inputs decoded on N threads and printed in input order, the same
// bytes as one thread prints.
//
// The inputs are still read on the main thread; the captures and events they give are gathered
// in batches, each batch decoded (and its lines laid out) by one worker with a decode session of
// its own, and the batches written in the order they were read. A decode depends only on its
// capture, with one exception: in the automatic user-scheme search, the scheme shown after a
// capture that no scheme matched is the one that matched last, so with --userdef (and no
// --user-row) those fields are filled in, and the lines laid out, in order when written.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture_source.h"
#include "decode_session.h"
#include "output.h"

namespace vireo::cli {

// The number of processors this process may run on (at least 1).
int AvailableCores();

class ParallelOutput : public CaptureSink {
public:
    // `session` is the one Output was made with, before its first decode; each worker decodes in
    // a copy of it. jobs >= 2.
    ParallelOutput(Output& output, const DecodeSession& session, int jobs);
    ~ParallelOutput() override;
    ParallelOutput(const ParallelOutput&) = delete;
    ParallelOutput& operator=(const ParallelOutput&) = delete;

    void OnCapture(const CaptureItem& item) override;
    void OnEvent(std::string_view event) override;
    void OnSourceEvent(const std::string& source, std::string_view event) override;
    // Waits for every batch and writes what is left; call before anything else is written.
    void Finish();

private:
    struct Entry {
        bool capture = false;
        CaptureItem item;
        std::size_t index = 0;
        bool header = false;
        // Kept only when laid out as written (a decoded capture is twice the size of its item).
        std::unique_ptr<DecodedCapture> decoded;
        bool airDecoded = false;  // for --compare
        std::string text;  // the line(s) to write; for a capture, once laid out
    };
    struct Batch {
        std::vector<Entry> entries;
        bool done = false;
    };

    // A fresh entry at the end of the batch being filled; Added() once it is complete.
    Entry& NewEntry();
    void Added();
    void Submit();
    // Writes the finished batches at the front; with `all`, waits for each in turn until none is
    // left, otherwise only until fewer than the limit are in flight.
    void WriteFinished(bool all);
    void Write(Entry& e);
    void Work(std::size_t worker);

    Output& output_;
    const bool layOutInWorkers_;  // false: the user-scheme fields depend on the captures before
    DecodeState carry_;  // the user-scheme state as the captures so far left it (in order)
    std::vector<DecodeSession> sessions_;  // one per worker
    std::vector<std::thread> threads_;
    std::size_t maxInFlight_;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable batchDone_;
    std::deque<Batch*> queue_;  // submitted, waiting for a worker
    bool stopping_ = false;

    std::deque<std::unique_ptr<Batch>> inFlight_;  // submitted, not yet written, in input order
    std::unique_ptr<Batch> current_;  // being filled by the inputs
    // Written batches, kept with their memory for the next ones: a batch holds a few megabytes,
    // and fresh ones would be paid for in page faults again and again.
    std::vector<std::unique_ptr<Batch>> spare_;
};

}  // namespace vireo::cli
