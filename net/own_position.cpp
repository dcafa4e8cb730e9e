/*
 * Turns the camera's eye point and view angles into one player-state packet and hands it to the
 * network, with nothing encoded outside a session; the caller chooses between reliable and
 * unreliable delivery.
 */
#include "net/own_position.h"

#include "body/camera.h"
#include "net/network.h"

PktPlayerState ownPlayerState(const Network& net, const Camera& cam) {
    PktPlayerState s;
    s.id = net.isHosting() ? 0u : net.localId;
    const glm::vec3 eye = cam.eye();
    s.x = eye.x;
    s.y = eye.y;
    s.z = eye.z;
    s.yaw = cam.yaw;
    s.pitch = cam.pitch;
    return s;
}

void sendOwnPosition(Network& net, const Camera& cam, bool reliable) {
    if (!net.inMultiplayer()) return;
    const Bytes p = encodePlayerState(ownPlayerState(net, cam));
    // A lost report is replaced by the next one 0.05 s later.
    net.sendToOthers(p.data(), p.size(), reliable);
}
