/*
 * Turns captured RGB frames into PPM files on a background thread, then into one MP4 by running
 * ffmpeg as a child process. Frames go from push through a mutex-guarded queue to the writer's run
 * loop. startClipEncoder closes that writer and waits for it to drain before encoding, so ffmpeg
 * starts after the last queued frame has been handled. Encoder threads and their child processes
 * are tracked in one shared record with its own lock, which lets stopClipEncoders end them and
 * wait for their clean-up.
 */
#include "circuitry/cinema_clips.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/pending_callbacks.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Writes `text` to path through a temporary file and a rename.
bool writeWhole(const std::string& path, const char* data, size_t size) {
    // The temporary file sits beside its target, hence on the same file system, where a rename
    // replaces the old file in one step.
    const std::string tmp = path + ".tmp";
    {
        // The enclosing block ends the stream, and so flushes it, before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(data, static_cast<std::streamsize>(size));
        if (!f) {
            f.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

// The encoders running now: their programs, so quitting can end them, and
// how many encoder threads have yet to finish (with their clean-up).
struct Encoders {
    std::mutex m;
    std::condition_variable done;
    // A pid is listed from its spawn until runProgram has waited for it.
    std::vector<pid_t> programs;
    // Also counts threads still waiting for their frame writer, which have no program yet.
    int threads = 0;
    // Stays set until allowClipEncoders; meanwhile runProgram refuses to start anything.
    bool stopped = false;
};
Encoders& encoders() {
    static Encoders* e = new Encoders;  // never destroyed: a late thread still finds it
    return *e;
}

// Runs argv[0] from PATH with no shell, its standard streams on /dev/null;
// the exit status, or -1 when it could not be started, was killed, or the
// encoders have been stopped.
int runProgram(const std::vector<std::string>& args) {
    // The pointers refer into args, which outlives the spawn call; the list must end in a null
    // pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Encoders& e = encoders();
    {
        // Started and listed under one lock: a stop either sees it or it never starts.
        std::lock_guard<std::mutex> lk(e.m);
        const int rc = e.stopped ? -1 : posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) return -1;
        e.programs.push_back(pid);
    }
    int status = 0;
    int waited = 0;
    // A signal arriving here can interrupt the wait without the child having ended, so it is
    // retried.
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard<std::mutex> lk(e.m);
        std::erase(e.programs, pid);
    }
    if (waited < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Flips the caller's buffer in place, so pixels is left top-down afterwards. With height 5, rows 0
// and 4 then 1 and 3 change places, and row 2 stays where it is.
bool writeClipFrame(std::vector<uint8_t>& pixels, const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 3;
    if (pixels.size() != row * static_cast<size_t>(height)) return false;
    // GL rows run bottom to top; the file's run top to bottom.
    for (int r = 0; r < height / 2; ++r)
        std::swap_ranges(pixels.begin() + static_cast<long>(r * row), pixels.begin() + static_cast<long>((r + 1) * row),
                         pixels.begin() + static_cast<long>((height - 1 - r) * row));
    // Two ten-digit sizes need 29 characters and the terminator, so 48 is enough; n leaves the
    // terminator out of the file.
    char header[48];
    const int n = std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", width, height);
    std::string data(header, static_cast<size_t>(n));
    data.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return writeWhole(path, data.data(), data.size());
}

// The thread's own copy of w keeps the writer alive until run returns, even if the caller drops
// its pointer.
std::shared_ptr<ClipFrameWriter> ClipFrameWriter::start() {
    auto w = std::make_shared<ClipFrameWriter>();
    auto work = std::make_shared<DetachedWork>();  // counted before the thread exists
    std::thread([w, work] { w->run(); }).detach();
    return w;
}

void ClipFrameWriter::push(std::vector<uint8_t> pixels, std::string path, int width, int height) {
    {
        std::lock_guard<std::mutex> lk(m_);
        if (closed_) return;
        queue_.push_back(Job{std::move(pixels), std::move(path), width, height});
    }
    cv_.notify_all();
}

void ClipFrameWriter::close() {
    {
        std::lock_guard<std::mutex> lk(m_);
        closed_ = true;
    }
    cv_.notify_all();
}

// done_ is set only after close, so calling this on a writer that nobody closes blocks forever.
void ClipFrameWriter::waitDone() {
    std::unique_lock<std::mutex> lk(m_);
    cv_.wait(lk, [this] { return done_; });
}

int ClipFrameWriter::written() const {
    std::lock_guard<std::mutex> lk(m_);
    return written_;
}

void ClipFrameWriter::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lk(m_);
            cv_.wait(lk, [this] { return closed_ || !queue_.empty(); });
            // The wait ends on a frame or on closing, so an empty queue here means closed. Frames
            // queued before close are therefore still handled first.
            if (queue_.empty()) {
                done_ = true;
                cv_.notify_all();
                return;
            }
            // The job is moved out under the lock but written to disk without it, so push need not
            // wait for the disk.
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // A frame that cannot be written is missing from the clip; the encoder then reports it.
        const bool ok = writeClipFrame(job.pixels, job.path, job.width, job.height);
        std::lock_guard<std::mutex> lk(m_);
        if (ok) ++written_;
    }
}

ClipEncodeResult encodeCinemaClipToMp4(const std::string& folder, int frames) {
    ClipEncodeResult res;
    if (frames <= 0) return res;
    res.ran = true;
    // The name keeps its .mp4 ending because ffmpeg picks the container format from it.
    const std::string tmpOut = folder + "/output.part.mp4";
    const std::string out = folder + "/output.mp4";
    // libx264 with yuv420p needs even sizes; an odd window is cropped by a pixel.
    const int status = runProgram({"ffmpeg", "-y", "-nostdin", "-loglevel", "error", "-framerate",
                                   std::to_string(CLIP_FPS), "-i", folder + "/frame_%04d.ppm", "-vf",
                                   "crop=trunc(iw/2)*2:trunc(ih/2)*2", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                                   tmpOut});
    std::error_code ec;
    if (status == 0 && fs::exists(tmpOut, ec)) {
        fs::rename(tmpOut, out, ec);
        res.ok = !ec;
    }
    if (!res.ok) fs::remove(tmpOut, ec);
    // The frames are the only copy of the flight until the video is in place, so a failed encode
    // leaves them.
    if (res.ok) {
        char name[32];
        for (int i = 0; i < frames; ++i) {
            std::snprintf(name, sizeof name, "/frame_%04d.ppm", i);
            fs::remove(folder + name, ec);
        }
    }
    const std::string manifest = "fps=" + std::to_string(CLIP_FPS) + "\nframes=" + std::to_string(frames) +
                                 "\nmp4=" + (res.ok ? "output.mp4" : "(encode failed)") + "\n";
    writeWhole(folder + "/manifest.txt", manifest.data(), manifest.size());
    return res;
}

void startClipEncoder(std::shared_ptr<ClipFrameWriter> writer, std::string folder, int frames,
                      std::function<void(const ClipEncodeResult&)> done) {
    auto work = std::make_shared<DetachedWork>();
    {
        // Counted before the thread exists, so a stop arriving in between still waits for it.
        std::lock_guard<std::mutex> lk(encoders().m);
        ++encoders().threads;
    }
    std::thread([writer = std::move(writer), folder = std::move(folder), frames, done = std::move(done), work] {
        if (writer) {
            writer->close();
            writer->waitDone();
        }
        const ClipEncodeResult r = encodeCinemaClipToMp4(folder, frames);
        // Runs before the count drops and without the lock, so stopClipEncoders waits for this
        // callback too.
        if (done) done(r);
        Encoders& e = encoders();
        std::lock_guard<std::mutex> lk(e.m);
        --e.threads;
        e.done.notify_all();
    }).detach();
}

bool stopClipEncoders(std::chrono::milliseconds timeout) {
    Encoders& e = encoders();
    std::unique_lock<std::mutex> lk(e.m);
    e.stopped = true;
    if (e.threads > 0) std::fprintf(stderr, "Stopping %d clip encode(s) at exit; their frames are kept.\n", e.threads);
    for (pid_t pid : e.programs) ::kill(pid, SIGTERM);
    // Waiting releases the lock, which the encoder threads need to unlist their programs and lower
    // the count.
    return e.done.wait_for(lk, timeout, [&e] { return e.threads == 0; });
}

// Only lifts the refusal for later encodes; one that was stopped is not resumed.
void allowClipEncoders() {
    std::lock_guard<std::mutex> lk(encoders().m);
    encoders().stopped = false;
}
