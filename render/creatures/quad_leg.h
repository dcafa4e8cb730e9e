#pragma once
// One leg of a four-legged creature: its hip at (x, z) on the body, and g,
// the sign (or weight) of its swing, which says which legs move together.
struct QuadLeg {
    float x, z, g;
};
