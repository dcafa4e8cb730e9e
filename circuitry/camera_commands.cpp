// The terminal's "camera" and "handycam" commands: list a network's devices,
// inspect and switch cameras, and start, stop, inspect, clear and play back
// handycam recordings (a stopped recording leaves a small file behind).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "circuitry/circuitry.h"

namespace {
// Lets a sub-command be typed in either case. The cast to unsigned char is needed because
// std::tolower is undefined for a negative char other than EOF, which a byte of UTF-8 text can be.
std::string lowerCamName(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Gives 0 for a cell without an entry in networkIds, and the commands below treat 0 as "no
// network".
int32_t networkOf(const Circuitry& c, glm::ivec3 pos) {
    auto it = c.networkIds.find(pos);
    return it == c.networkIds.end() ? 0 : it->second;
}

// False for a cell without an entry, even when net is 0. Comparing networkOf(pos) with net instead
// would make an unconnected computer list the unconnected devices of the whole world.
bool onNetwork(const Circuitry& c, glm::ivec3 pos, int32_t net) {
    auto it = c.networkIds.find(pos);
    return it != c.networkIds.end() && it->second == net;
}

std::string bracketedPos(glm::ivec3 p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
}

// A signed decimal with leading blanks skipped and anything after the
// digits ignored ("90x" is 90); false when no number starts the word or it
// leaves the 32-bit range.
bool leadingInt(const std::string& word, long long& out) {
    const char* s = word.c_str();
    char* end = nullptr;
    // strtoll reports overflow through errno but never resets it, so an ERANGE left by an earlier
    // call would make a good number fail.
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    // end == s means that no digits were read. The 32-bit bounds need their own test: 99999999999
    // fits a long long and raises no ERANGE.
    if (end == s || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = v;
    return true;
}

const char* const kCameraUsage = "Usage: camera <CAM-ip> status|enable|disable|fov <deg>|motion";
const char* const kHandycamUsage = "Usage: handycam <HC-ip> start|stop|status|clear|play";

// A recording lasts as long as the time stamp of its last frame, not until the moment it was
// stopped: a last frame at 12340 ms gives "12.3", and no frames give "0.0".
std::string seconds(const HandycamData& hc) {
    const double d = hc.frames.empty() ? 0.0 : static_cast<double>(hc.frames.back().elapsedMs) * 0.001;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", d);
    return buf;
}

// Recording is tested first, so a run shows as such even before its first frame is captured. After
// that the frames decide: kept frames mean "stopped", none mean "idle".
const char* stateWord(const HandycamData& hc, bool listing) {
    if (hc.recording) return listing ? "REC" : "RECORDING";
    return hc.frames.empty() ? "idle" : "stopped";
}
}  // namespace

// words[0] is not looked at; words[1] is "list", "view" or a camera's name, and words[2] the
// sub-command. The two fixed words are compared first and in lower case only, so a camera bearing
// one of them could not be addressed. Errors are returned as text like any other answer.
std::string Circuitry::cmdCamera(ComputerData& computer, const std::vector<std::string>& words) {
    const int32_t net = networkOf(*this, computer.pos);
    if (words.size() < 2 || words[1] == "list") {
        std::string out = "=== Cameras on network " + std::to_string(net) + " ===\n";
        bool any = false;
        for (const auto& [p, cam] : cameras) {
            if (!onNetwork(*this, p, net)) continue;
            any = true;
            out += "  " + cam.name + "  pos=" + bracketedPos(p) + "  fov=" + std::to_string(static_cast<int>(cam.fov)) +
                   "deg  " + (cam.enabled ? "ACTIVE" : "offline") + "\n";
        }
        if (!any) out += "  (none)\n";
        return out + kCameraUsage;
    }
    if (words[1] == "view") {
        if (words.size() < 3) return "Usage: camera view <CAM-ip>";
        const std::string& name = words[2];
        auto at = cameraNames.find(name);
        // The name gives a position and the position gives the record. A miss in either step ends
        // as cameras.end(), so the one test below covers both.
        auto cam = at == cameraNames.end() ? cameras.end() : cameras.find(at->second);
        if (cam == cameras.end()) return "ERROR: Camera not found: " + name;
        if (!cam->second.enabled) return "ERROR: " + name + " is offline.";
        const CameraData& c = cam->second;
        char buf[128];
        std::snprintf(buf, sizeof buf,
                      "Switching to POV: %s  pos=(%d,%d,%d)  fov=%d deg\n[Right-click the camera block in-world to "
                      "enter its live view.]",
                      name.c_str(), c.pos.x, c.pos.y, c.pos.z, static_cast<int>(c.fov));
        return buf;
    }
    const std::string& name = words[1];
    auto at = cameraNames.find(name);
    auto found = at == cameraNames.end() ? cameras.end() : cameras.find(at->second);
    if (found == cameras.end()) return "ERROR: Camera not found: " + name;
    // The network is compared only when the computer has one: with net 0 a camera is found by name
    // wherever it stands, although the list above would not show it.
    if (net != 0 && !onNetwork(*this, found->first, net))
        return "ERROR: " + name + " is not on this network (net " + std::to_string(net) + ")";
    CameraData& cam = found->second;
    // A name alone asks for the status. Only the sub-command is folded to lower case; the name
    // must match exactly.
    const std::string sub = words.size() < 3 ? "status" : lowerCamName(words[2]);
    if (sub == "status") {
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "=== %s ===\n  Status:   %s\n  Position: (%d, %d, %d)\n  FOV:      %d deg\n  Motion:   %d point(s)",
                      name.c_str(), cam.enabled ? "ACTIVE" : "offline", cam.pos.x, cam.pos.y, cam.pos.z,
                      static_cast<int>(cam.fov), static_cast<int>(cam.motionPoints.size()));
        return buf;
    }
    if (sub == "enable") {
        cam.enabled = true;
        return name + " enabled.";
    }
    if (sub == "disable") {
        cam.enabled = false;
        return name + " disabled.";
    }
    if (sub == "fov") {
        if (words.size() < 4) return "Usage: camera <CAM-ip> fov <30-120>";
        long long n = 0;
        if (!leadingInt(words[3], n)) return "ERROR: FOV must be a whole number of degrees.";
        // readCameraRecords accepts the same 10 to 170 and puts the default in place of anything
        // else, so widening the range here alone would lose the setting at the next load.
        if (n < 10 || n > 170) return "ERROR: FOV must be 10\u2013" "170.";
        cam.fov = static_cast<float>(n);
        return name + " FOV set to " + std::to_string(n) + " deg.";
    }
    if (sub == "motion") {
        if (cam.motionPoints.empty()) return name + ": no motion detected.";
        std::string out = name + ": " + std::to_string(cam.motionPoints.size()) + " motion point(s):\n";
        for (const glm::vec2& m : cam.motionPoints) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "  rel=(%.2f, %.2f)\n", m.x, m.y);
            out += buf;
        }
        return out;
    }
    return std::string(kCameraUsage) +
           "\n       camera view <CAM-ip>   (show camera POV info)\n       camera list            (list all "
           "cameras on network)";
}

// Works like cmdCamera: list first, then name to position to record, then the network test, then
// the sub-command. The frames themselves come from captureHandycamFrames; this only starts, ends,
// empties or reads the recording.
std::string Circuitry::cmdHandycam(ComputerData& computer, const std::vector<std::string>& words) {
    const int32_t net = networkOf(*this, computer.pos);
    if (words.size() < 2 || words[1] == "list") {
        std::string out = "=== Handycams on network " + std::to_string(net) + " ===\n";
        bool any = false;
        for (const auto& [p, hc] : handycams) {
            if (!onNetwork(*this, p, net)) continue;
            any = true;
            out += "  " + hc.name + "  pos=" + bracketedPos(p) + "  " + stateWord(hc, true) +
                   "  frames=" + std::to_string(hc.frames.size()) + "\n";
        }
        if (!any) out += "  (none)\n";
        return out + "Usage: handycam <HC-ip> start|stop|status|clear";
    }
    const std::string& name = words[1];
    auto at = handycamNames.find(name);
    auto found = at == handycamNames.end() ? handycams.end() : handycams.find(at->second);
    if (found == handycams.end()) return "ERROR: Handycam not found: " + name;
    if (net != 0 && !onNetwork(*this, found->first, net))
        return "ERROR: " + name + " is not on this network (net " + std::to_string(net) + ")";
    HandycamData& hc = found->second;
    const std::string sub = words.size() < 3 ? "status" : lowerCamName(words[2]);
    // Counted before a branch can change the frames. The branches that empty them do not use n, so
    // the number printed is the one still held.
    const std::string n = std::to_string(hc.frames.size());
    if (sub == "start") {
        // Refused rather than restarted, since a start clears the frames and would throw away the
        // running recording.
        if (hc.recording) return name + " is already recording.";
        hc.recording = true;
        // captureHandycamFrames measures each frame's time from this moment, so it must be set
        // anew for every run.
        hc.recordStartMs = nowMs();
        hc.frames.clear();
        return "Recording started on " + name + ". Use 'handycam " + name + " stop' to stop.";
    }
    if (sub == "stop") {
        if (!hc.recording) return name + " is not recording.";
        hc.recording = false;
        // One clock reading serves both the file name and the file's two time fields. With the
        // milliseconds in its name, a later recording does not replace this file.
        const int64_t t = nowMs();
        const std::string file = "handycam_" + name + "_" + std::to_string(t) + ".mp4";
        const std::string d = seconds(hc);
        // The file goes to the computer the command was typed on and holds only this summary. The
        // frames stay in the handycam's record, so "status" and "play" still work after the stop.
        // The 10 fps is captureHandycamFrames' pace of one frame per 100 ms.
        computer.files[file] =
            ComputerFile{file, "[Handycam recording: " + name + "]\nframes=" + n + "  fps=10  dur=" + d + "s\n", t, t};
        return "Recording stopped on " + name + ".\nFrames: " + n + "  Duration: " + d +
               "s\n(file saved to FTP filesystem)";
    }
    if (sub == "status") {
        // The limits shown are those of captureHandycamFrames: 600 frames at 100 ms each make 60
        // seconds. They are written out here, so a change there must be repeated.
        return "=== " + name + " ===\n  Status:  " + stateWord(hc, false) + "\n  Frames:  " + n +
               " / 600\n  Duration: " + seconds(hc) + "s / 60.0s\n  FOV:     " +
               std::to_string(static_cast<int>(hc.fov)) + " deg";
    }
    if (sub == "clear") {
        // Ends a running recording too, and leaves no file; otherwise capturing would go on into
        // the emptied list.
        hc.recording = false;
        hc.frames.clear();
        return "Recording cleared on " + name + ".";
    }
    if (sub == "play") {
        if (hc.frames.empty()) return name + ": No recording to play.";
        const size_t count = hc.frames.size();
        std::string out = "=== PLAYBACK " + name + " ===\n" + n + " frames  (" + seconds(hc) + "s @ 10fps)\n[";
        for (size_t i = 0; i < 38; ++i) out += count > i * count / 38 ? '#' : ' ';
        out += "]\n";
        // Only the first eight frames are listed, and the line after the loop counts the rest: 12
        // frames give eight lines and "4 more frames".
        for (size_t i = 0; i < std::min<size_t>(count, 8); ++i) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "  [%3d] t=%4lldms\n", static_cast<int>(i),
                          static_cast<long long>(hc.frames[i].elapsedMs));
            out += buf;
        }
        if (count > 8) out += "  ... (" + std::to_string(count - 8) + " more frames)\n";
        return out;
    }
    return kHandycamUsage;
}
