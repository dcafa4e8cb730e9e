#pragma once

// Whether a ride has the controls: surfboard, creature, rowboat, mine cart or balloon.
bool ridingAnything();

// The frame's riding steps: surfboard, ridden creature and rowboat; then the
// mine cart, balloon, hover blocks and carried blobs.
void rideStep(float dt);
void cartsAndBlobsStep(float dt);
