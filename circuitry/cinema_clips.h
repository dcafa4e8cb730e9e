#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The frame files and the video of a camera-drone flight. Captures are
// handed to one writer thread per flight; at landing the encoder waits for
// that writer, runs ffmpeg (never through a shell) and writes the manifest.

// The clip's frame rate: one frame is captured every 0.1 s of flight, so the
// video plays at the speed it was flown.
constexpr int CLIP_FPS = 10;

// Flips a bottom-up RGB read-back to top-down and writes it as a binary PPM
// ("P6\n<w> <h>\n255\n", rows of 3 w bytes), whole or not at all. False when
// the file cannot be written or the buffer is not w x h x 3 bytes.
bool writeClipFrame(std::vector<uint8_t>& pixels, const std::string& path, int width, int height);

// The one writer thread of a flight: frames queue up and are written in order.
class ClipFrameWriter : public std::enable_shared_from_this<ClipFrameWriter> {
public:
    // Starts the writer thread (detached; it holds a DetachedWork until it ends).
    static std::shared_ptr<ClipFrameWriter> start();
    // Queues a frame; ignored once closed.
    void push(std::vector<uint8_t> pixels, std::string path, int width, int height);
    // No more frames: the thread ends once it has written the queue.
    void close();
    // Blocks until the thread has written every queued frame and ended.
    void waitDone();
    int written() const;

private:
    struct Job {
        std::vector<uint8_t> pixels;
        std::string path;
        int width = 0, height = 0;
    };
    void run();
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<Job> queue_;
    bool closed_ = false, done_ = false;
    int written_ = 0;
};

// The program that encodes: "ffmpeg", looked up on PATH.
struct ClipEncodeResult {
    bool ran = false;  // frames > 0: the encoder was run
    bool ok = false;   // output.mp4 exists
};
// Encodes folder/frame_%04d.ppm (frames 0..frames-1) at CLIP_FPS into
// folder/output.mp4; on success removes the frames. Writes folder/manifest.txt
// ("fps=10\nframes=N\nmp4=output.mp4" or "(encode failed)"). Nothing at all
// for frames <= 0.
ClipEncodeResult encodeCinemaClipToMp4(const std::string& folder, int frames);

// Landing's background work on a detached thread (holding a DetachedWork):
// wait for the flight's writer (may be null), encode, then call `done` with
// the result on that thread.
void startClipEncoder(std::shared_ptr<ClipFrameWriter> writer, std::string folder, int frames,
                      std::function<void(const ClipEncodeResult&)> done);

// Quitting: every running encode is ended (its program stopped, so the
// encoder removes the temporary video and keeps the frames, as after a failed
// encode) and none starts from now on. Waits for the encoder threads to
// finish that clean-up, up to `timeout`; false when one was still running.
bool stopClipEncoders(std::chrono::milliseconds timeout);
// Encodes may start again (a fresh start; tests).
void allowClipEncoders();
