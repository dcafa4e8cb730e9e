// Cameras, handycams and televisions: their records follow the blocks,
// televisions join into screens, computers' text reaches them, and the tick
// captures handycam frames and chooses each screen's live feed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "circuitry/circuitry.h"

namespace {
// Half a block along each axis from the cell's corner: (2, 64, -3) gives (2.5, 64.5, -2.5).
glm::vec3 centre(glm::ivec3 p) { return glm::vec3(p) + glm::vec3(0.5f); }

// The format must take exactly one int. "%03d" pads but does not cut: 7 becomes "HC-007" and 1000
// becomes "HC-1000".
std::string numbered(const char* format, int32_t id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, static_cast<int>(id));
    return buf;
}

// Seats a camera's or handycam's record at `pos` under its name.
template <class Record>
void seat(Circuitry::PosMap<Record>& records, std::unordered_map<std::string, glm::ivec3>& names, Record rec,
          glm::ivec3 pos) {
    rec.pos = pos;
    rec.worldPos = centre(pos);
    // Entered before the record is moved from, as its name may be empty afterwards. For a handycam
    // that changes place this overwrites the old position under the same name, so the caller need
    // not erase it.
    names[rec.name] = pos;
    records[pos] = std::move(rec);
}

// Distance in steps along the axes: 1 for a cell sharing a face, 2 for a diagonal neighbour. The
// tests for <= 1 below therefore mean touching or the same cell.
int manhattan(glm::ivec3 a, glm::ivec3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z); }

const glm::ivec3 kFaces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
const glm::ivec3 kSides[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
}  // namespace

// Safe to call again for a block that already has its record: cameras and handycams keep theirs,
// and a television only has its screen measured again. Other block types are ignored.
void Circuitry::placeCameraDevice(glm::ivec3 pos, BlockType type) {
    switch (type) {
        case B_HANDYCAM: {
            if (handycams.count(pos)) {
                // Set down where its record already waits (thrown straight
                // up, say): the record is this block's, the move is done.
                if (handycams[pos].name == handycamMoveName) handycamMoveName.clear();
                return;
            }
            // An empty or unknown waiting name, or a name without a record, ends as
            // handycams.end(), and the block then gets a new record and number.
            auto named = handycamMoveName.empty() ? handycamNames.end() : handycamNames.find(handycamMoveName);
            auto from = named == handycamNames.end() ? handycams.end() : handycams.find(named->second);
            if (from != handycams.end()) {
                // Moved out before the erase, which destroys the old entry. The whole record
                // travels, so name, frames and a running recording survive the change of place.
                HandycamData rec = std::move(from->second);
                handycams.erase(from);
                seat(handycams, handycamNames, std::move(rec), pos);
            } else {
                HandycamData rec;
                rec.name = numbered("HC-%03d", nextHandycamId++);
                seat(handycams, handycamNames, std::move(rec), pos);
            }
            // Cleared in both cases, so that the next handycam set down does not take this record
            // away again.
            handycamMoveName.clear();
            return;
        }
        case B_CAMERA: {
            if (cameras.count(pos)) return;
            CameraData rec;
            rec.name = numbered("CAM-%03d", nextCameraId++);
            seat(cameras, cameraNames, std::move(rec), pos);
            return;
        }
        case B_TELEVISION: {
            if (!televisions.count(pos)) televisions[pos].pos = pos;
            _tvRebuildGrid(pos);
            return;
        }
        default:
            return;
    }
}

void Circuitry::removeTelevision(glm::ivec3 pos) {
    // The record goes first, so that the rebuilds below no longer find this cell and cannot join
    // two screens through it.
    if (!televisions.erase(pos)) return;
    for (const glm::ivec3& d : kSides)
        if (televisions.count(pos + d)) _tvRebuildGrid(pos + d);
}

void Circuitry::removeCameraDevice(glm::ivec3 pos) {
    auto cam = cameras.find(pos);
    if (cam != cameras.end()) {
        // The name is read from the record, so its entry must go before the record does. The
        // number is not given out again, as the next id is left alone.
        cameraNames.erase(cam->second.name);
        cameras.erase(cam);
    }
    auto hc = handycams.find(pos);
    if (hc != handycams.end()) {
        handycamNames.erase(hc->second.name);
        handycams.erase(hc);
    }
}

void Circuitry::setCameraLookDir(glm::ivec3 pos, glm::vec3 dir) {
    auto cam = cameras.find(pos);
    if (cam == cameras.end()) return;
    const float len = glm::length(dir);
    // Written as a negation so that a NaN length is refused as well; dividing by zero or infinity
    // would spoil lookDir, which is kept at length 1.
    if (!(len > 0.0f) || !std::isfinite(len)) return;  // no direction to take
    cam->second.lookDir = dir / len;
}

// Floods from pos through touching televisions and gives every one found the size and lowest
// corner of their common bounding box. Televisions at (0,5,0), (1,5,0) and (1,6,0) get size
// (2,2,1) and origin (0,5,0), although the box also covers a cell without one.
void Circuitry::_tvRebuildGrid(glm::ivec3 pos) {
    PosSet visited{pos};
    std::deque<glm::ivec3> queue{pos};
    glm::ivec3 lo = pos, hi = pos;
    while (!queue.empty()) {
        const glm::ivec3 p = queue.front();
        queue.pop_front();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        for (const glm::ivec3& d : kFaces) {
            const glm::ivec3 n = p + d;
            // insert tells whether the cell is new, so each is queued once and the loop ends even
            // where televisions form a ring.
            if (!televisions.count(n) || !visited.insert(n).second) continue;
            queue.push_back(n);
        }
    }
    const glm::ivec3 size = hi - lo + glm::ivec3(1);
    for (const glm::ivec3& p : visited) {
        auto tv = televisions.find(p);
        // The starting cell was never checked for a record, and operator[] here would create one.
        if (tv == televisions.end()) continue;
        tv->second.gridSize = size;
        tv->second.gridOrigin = lo;
    }
}

// A computer on a network reaches the televisions of that network at whatever distance; without
// one it reaches those nearby.
void Circuitry::tvBroadcast(glm::ivec3 pos, const std::string& text) {
    auto net = networkIds.find(pos);
    if (net != networkIds.end()) {
        for (auto& [p, tv] : televisions) {
            auto own = networkIds.find(p);
            if (own != networkIds.end() && own->second == net->second) tv.text = text;
        }
        return;
    }
    for (auto& [p, tv] : televisions) {
        const int64_t dx = p.x - pos.x, dz = p.z - pos.z;
        // A radius of 16 blocks compared as squares, with height ignored: offsets 12 and 10 give
        // 244 and are reached, 12 and 11 give 265 and are not.
        if (dx * dx + dz * dz <= 256) tv.text = text;
    }
}

void Circuitry::tvUpdateLiveFeeds(float dt) {
    tvFeedTimer -= dt;
    if (tvFeedTimer > 0.0f) return;
    // Set anew rather than added to, so a long frame causes one pass and not several to catch up.
    tvFeedTimer = 0.25f;

    enum class Kind { Camera, Computer, Arcade };
    for (auto& entry : televisions) {
        // Named copies, not structured bindings: the lambda below captures the position.
        const glm::ivec3 tvPos = entry.first;
        TelevisionData& tv = entry.second;
        // The feed is chosen from nothing in each pass, so a source that was removed or
        // disconnected disappears by itself. The text is kept.
        tv.feedName.clear();
        tv.arcadeFeed = false;
        tv.computerPos = glm::ivec3(0);
        auto ownNet = networkIds.find(tvPos);
        const bool hasNet = ownNet != networkIds.end();
        int best = -1;
        Kind bestKind = Kind::Camera;
        glm::ivec3 bestPos{0};
        const std::string* bestName = nullptr;
        // Considers one source for this screen. It counts when it touches the television or shares
        // its network, and the nearest wins.
        auto offer = [&](glm::ivec3 p, Kind kind, const std::string* name) {
            const int d = manhattan(p, tvPos);
            bool counts = d <= 1;
            if (!counts && hasNet) {
                auto net = networkIds.find(p);
                counts = net != networkIds.end() && net->second == ownNet->second;
            }
            // An equal distance does not replace the earlier offer, so the order of the loops
            // below decides ties: cameras, handycams, computers, arcades. A camera and a computer
            // both at distance 1 show the camera.
            if (!counts || (best >= 0 && d >= best)) return;
            best = d;
            bestKind = kind;
            bestPos = p;
            bestName = name;
        };
        for (const auto& [p, cam] : cameras) offer(p, Kind::Camera, &cam.name);
        for (const auto& [p, hc] : handycams) offer(p, Kind::Camera, &hc.name);
        for (const auto& [p, kind] : blockTypes)
            // (0, 0, 0) is the "no computer" mark of a screen: a computer
            // there could never show, so it must not hide another source.
            if (kind == B_COMPUTER_BLOCK && p != glm::ivec3(0)) offer(p, Kind::Computer, nullptr);
        for (const auto& [p, arcade] : arcades) offer(p, Kind::Arcade, nullptr);
        if (best < 0) continue;
        switch (bestKind) {
            case Kind::Camera: tv.feedName = *bestName; break;
            case Kind::Computer: tv.computerPos = bestPos; break;
            case Kind::Arcade:
                tv.arcadeFeed = true;
                tv.arcadePos = bestPos;
                break;
        }
    }

    for (auto& [tvPos, tv] : televisions) {
        // Runs after every feed is chosen and fills only screens that show a computer and have no
        // text yet: its last output if there is any, else a start screen with its address.
        if (!tv.text.empty() || tv.arcadeFeed || !tv.feedName.empty() || tv.computerPos == glm::ivec3(0)) continue;
        auto out = terminalLastOutput.find(tv.computerPos);
        if (out != terminalLastOutput.end() && !out->second.empty()) {
            tv.text = out->second;
            continue;
        }
        auto comp = computers.find(tv.computerPos);
        const std::string ip = comp != computers.end() && !comp->second.ip.empty() ? comp->second.ip : "(unassigned)";
        tv.text = "=== Cobaltix v1.0 ===\nIP: " + ip + "\n> _";
    }

    for (const auto& [computer, text] : terminalLastOutput) {
        if (text.empty()) continue;
        // The network is tested here because tvBroadcast would otherwise fall back to its 16-block
        // radius; an unconnected computer writes only to televisions that touch it.
        if (networkIds.count(computer)) {
            tvBroadcast(computer, text);
            continue;
        }
        for (auto& [tvPos, tv] : televisions)
            if (manhattan(tvPos, computer) <= 1) tv.text = text;
    }
}

void Circuitry::captureHandycamFrames() {
    if (handycams.empty()) return;
    const int64_t now = nowMs();
    for (auto& [p, hc] : handycams) {
        if (!hc.recording) continue;
        const int64_t n = static_cast<int64_t>(hc.frames.size());
        const int64_t elapsed = now - hc.recordStartMs;
        // One frame is due per 100 ms, and at most one is added per call: at 250 ms two are due,
        // so a list of one grows to two. Slow ticks thus leave fewer frames, each with its true
        // time.
        if (n < elapsed / 100 && n <= 599) hc.frames.push_back(HandycamFrame{{}, elapsed});
        // The 600th frame ends the recording in the same call, and the frames stay.
        if (hc.frames.size() > 599) hc.recording = false;
    }
}

void Circuitry::clearCameraMotion() {
    for (auto& [p, cam] : cameras) cam.motionPoints.clear();
}

// Stopping keeps the frames; starting drops those of the run before.
void Circuitry::toggleHandycamRecording(glm::ivec3 pos) {
    auto hc = handycams.find(pos);
    if (hc == handycams.end()) return;
    HandycamData& rec = hc->second;
    rec.recording = !rec.recording;
    if (!rec.recording) return;
    // Without a start of its own the capture would count from the epoch
    // and fill all 600 frames at once.
    rec.recordStartMs = nowMs();
    rec.frames.clear();
}
