// The cameras' and handycams' records as the ".circuits" file keeps them,
// after the state text: a placed camera is registered again from the world
// in whatever order the player meets it, so without its record it would be
// named anew and the televisions and terminals that know it by name lose it.
//
//   CAMERAS:<count>|<next camera number>
//   x,y,z|<enabled 0/1>|<fov>|<look x>,<look y>,<look z>|<name>
//   HANDYCAMS:<count>|<next handycam number>|<name a Handycam in the bag waits to take>
//   x,y,z|<fov>|<name>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "circuitry/circuitry.h"
#include "circuitry/line_fields.h"
#include "circuitry/state_reader.h"

namespace {
constexpr size_t MAX_CAMERA_RECORDS = 65536;

std::string cameraPosText(glm::ivec3 p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

std::string recordNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// A finite number within [lo, hi], else nothing.
bool readRecordFloat(std::string_view s, float lo, float hi, float& out) {
    const std::string text(s);
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool readRecordLook(std::string_view s, glm::vec3& out) {
    std::string_view parts[3];
    size_t n = 0;
    while (n < 3) {
        const size_t comma = s.find(',');
        parts[n++] = s.substr(0, comma);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    glm::vec3 v;
    if (n != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!readRecordFloat(parts[i], -1.5f, 1.5f, v[i])) return false;
    const float len = glm::length(v);
    if (!(len > 0.0f)) return false;
    out = v / len;
    return true;
}

bool recordNameField(std::string_view s) { return !s.empty() && fitsLineField(s); }

// The number after the header's count ("CAMERAS:3|12" gives 12), at least 1.
int32_t nextRecordNumber(std::string_view line, size_t field) {
    std::string_view parts[3];
    if (state_text::splitBars(line, 2, parts) <= field) return 1;
    const auto n = state_text::readInt(parts[field]);
    return n && *n > 0 ? *n : 1;
}
}  // namespace

std::string Circuitry::cameraRecordsText() const {
    std::string out = "CAMERAS:" + std::to_string(cameras.size()) + "|" + std::to_string(nextCameraId) + "\n";
    for (const auto& [p, cam] : cameras) {
        const glm::vec3 d = cam.lookDir;
        out += cameraPosText(p) + "|" + (cam.enabled ? "1" : "0") + "|" + recordNumber(cam.fov) + "|" +
               recordNumber(d.x) + "," + recordNumber(d.y) + "," + recordNumber(d.z) + "|" + cam.name + "\n";
    }
    const std::string waiting = fitsLineField(handycamMoveName) ? handycamMoveName : std::string();
    out += "HANDYCAMS:" + std::to_string(handycams.size()) + "|" + std::to_string(nextHandycamId) + "|" + waiting +
           "\n";
    for (const auto& [p, hc] : handycams) out += cameraPosText(p) + "|" + recordNumber(hc.fov) + "|" + hc.name + "\n";
    return out;
}

void Circuitry::clearCameraRecords() {
    cameras.clear();
    cameraNames.clear();
    nextCameraId = 1;
    handycams.clear();
    handycamNames.clear();
    nextHandycamId = 1;
    handycamMoveName.clear();
}

void Circuitry::readCameraRecords(StateReader& r) {
    using namespace state_text;
    clearCameraRecords();
    size_t count = 0;
    auto l = r.line();
    if (l && header(*l, "CAMERAS:", r, MAX_CAMERA_RECORDS, count)) {
        nextCameraId = nextRecordNumber(*l, 1);
        for (size_t k = 0; k < count; ++k) {
            const auto e = r.line();
            if (!e) return;
            std::string_view f[5];
            if (splitBars(*e, 4, f) != 5 || !recordNameField(f[4])) continue;
            CameraData cam;
            cam.pos = readPos(f[0]);
            cam.worldPos = glm::vec3(cam.pos) + glm::vec3(0.5f);
            cam.enabled = f[1] != "0";
            if (!readRecordFloat(f[2], 10.0f, 170.0f, cam.fov)) cam.fov = CameraData{}.fov;
            readRecordLook(f[3], cam.lookDir);
            cam.name = std::string(f[4]);
            // Two records of one name: the first keeps it.
            if (cameraNames.count(cam.name) || cameras.count(cam.pos)) continue;
            cameraNames[cam.name] = cam.pos;
            cameras[cam.pos] = std::move(cam);
        }
        l = r.line();
    }
    if (l && header(*l, "HANDYCAMS:", r, MAX_CAMERA_RECORDS, count)) {
        nextHandycamId = nextRecordNumber(*l, 1);
        std::string_view parts[3];
        if (splitBars(*l, 2, parts) == 3 && fitsLineField(parts[2])) handycamMoveName = std::string(parts[2]);
        for (size_t k = 0; k < count; ++k) {
            const auto e = r.line();
            if (!e) return;
            std::string_view f[3];
            if (splitBars(*e, 2, f) != 3 || !recordNameField(f[2])) continue;
            HandycamData hc;
            hc.pos = readPos(f[0]);
            hc.worldPos = glm::vec3(hc.pos) + glm::vec3(0.5f);
            if (!readRecordFloat(f[1], 10.0f, 170.0f, hc.fov)) hc.fov = HandycamData{}.fov;
            hc.name = std::string(f[2]);
            if (handycamNames.count(hc.name) || handycams.count(hc.pos)) continue;
            handycamNames[hc.name] = hc.pos;
            handycams[hc.pos] = std::move(hc);
        }
    }
}
