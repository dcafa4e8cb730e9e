/*
 * Starts and ends a camera drone's recording flight. A launch fills a fresh record, makes its clip
 * folder and writer, and only then replaces the caller's record. Landing clears the flags, hands
 * the writer to the clip encoder and, if a video results, queues a file note for the linked
 * computer.
 */
#include "app/circuitry_views/drone_flights.h"

#include <filesystem>

#include "circuitry/cinema_clips.h"
#include "circuitry/circuitry.h"
#include "core/notices.h"
#include "core/pending_callbacks.h"
#include "input/block_edit.h"
#include "input/cursor_mode.h"
#include "world/world.h"

bool launchDrone(CineCamData& d, Circuitry& c, glm::ivec3 cell, float cameraYawDegrees) {
    if (d.active) return false;
    // Built in a local record first, so a refused launch leaves d as it was, the last flight's
    // data included.
    CineCamData next;
    next.linkedAddress = c.resolveNetworkComputerIP(cell);
    next.homeBlock = cell;
    next.position = glm::vec3(cell) + glm::vec3(0.5f, 1.5f, 0.5f);
    next.yaw = glm::radians(cameraYawDegrees);
    next.recording = true;
    next.active = true;
    next.launchTime = wallClockMs();
    next.clipFolder = cinemaClipDir(next);
    std::error_code ec;
    std::filesystem::create_directories(next.clipFolder, ec);
    // The error-code overloads report a read-only or full disk here instead of throwing; the
    // second test makes sure the path really is a folder.
    if (ec || !std::filesystem::is_directory(next.clipFolder, ec)) {
        notifyBack("Cannot record here", 3.0f, 1.0f, 0.4f, 0.3f);
        return false;
    }
    // Started only once the folder exists, so a refused launch leaves no writer behind.
    next.writer = ClipFrameWriter::start();
    d = std::move(next);
    updateCursorMode();
    notifyBack("Drone launched \xE2\x80\x94 WASD/Space/Shift to fly, ESC to land", 4.0f, 0.4f, 0.9f, 1.0f);
    return true;
}

void addClipFileToComputer(Circuitry& c, const std::string& address, int64_t launchTime, const std::string& folder,
                           int frames) {
    // Looked up by address when the note arrives, since the computer may have gone while the clip
    // was being encoded.
    ComputerData* comp = c.getComputerByIp(address);
    if (!comp) return;
    const int64_t now = wallClockMs();
    const std::string name = "cinema_" + std::to_string(launchTime) + ".mp4";
    ComputerFile f;
    f.name = name;
    f.content = "[Cinema clip: " + folder + "/output.mp4]\nframes=" + std::to_string(frames) +
                "  fps=" + std::to_string(CLIP_FPS) + "\n";
    f.created = now;
    f.modified = now;
    comp->files[name] = std::move(f);
}

void landDrone(CineCamData& d, Circuitry& c, World* world) {
    if (!d.active) return;
    d.active = false;
    d.recording = false;
    if (world && world->getBlock(d.homeBlock.x, d.homeBlock.y, d.homeBlock.z) == B_AIR)
        playerEdit(*world, d.homeBlock, B_CINEMA_CAMERA);
    // Copied out of d because the encoder's callback can run after another launch has replaced the
    // record.
    const std::string address = d.linkedAddress;
    const std::string folder = d.clipFolder;
    const int64_t launchTime = d.launchTime;
    const int frames = d.frames;
    Circuitry* circuitry = &c;
    startClipEncoder(std::move(d.writer), folder, frames,
                     [circuitry, address, launchTime, folder, frames](const ClipEncodeResult& r) {
                         // The computer is told only about a video that exists; its
                         // records belong to the main thread, so the note goes through the frame's queue.
                         if (!r.ok || address.empty()) return;
                         queuePendingCallback("", [circuitry, address, launchTime, folder, frames](const std::string&) {
                             addClipFileToComputer(*circuitry, address, launchTime, folder, frames);
                         });
                     });
    // Makes sure d keeps no share in the writer, whether or not the call above took the pointer
    // over.
    d.writer.reset();
}
