#pragma once
#include <glm/glm.hpp>

struct Camera;

// The world file keeps one point for the player: the feet, whatever the mode.
// The camera's position is the feet only while walking; in flight it is the
// eye, bodyHeight - 0.2 higher; in navigator mode the camera floats away from
// the body, which waits at `naviBodyEye` (the eye point it had when the
// navigator began).

// The feet to write: the body's, not the floating navigator camera's.
glm::vec3 playerFeetToSave(const Camera& cam, bool naviMode, const glm::vec3& naviBodyEye);

// Puts a loaded player back on `feet` for the mode the play starts in. A play
// that starts walking (`startsWalking`, see beginPlayBody) keeps the position
// on the feet and lets beginPlayBody stand the body there; one that starts in
// flight raises the camera to the eye, and in navigator mode the waiting body
// is put there too (the one of an earlier world is not this world's).
void placeLoadedFeet(Camera& cam, const glm::vec3& feet, bool startsWalking, bool naviMode, glm::vec3& naviBodyEye);
