#pragma once

// Tells the player step when a ride has the controls.
void installRiding();

// The frame's riding steps: surfboard, ridden creature and rowboat; then the
// mine cart, balloon, hover blocks and carried blobs.
void rideStep(float dt);
void cartsAndBlobsStep(float dt);
