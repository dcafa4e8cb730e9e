#pragma once
#include <algorithm>

// The side of a screen the eye looks at, from how far the eye stands in front
// of each side (0 +z, 1 -z, 2 +x, 3 -x): the side it stands farthest in front
// of, or -1 when it is no more than `margin` in front of any. Strictly
// greater wins, so at equal distances the earlier side (a z side before an x
// side) keeps the screen.
inline int sideFacingEye(const float ahead[4], float margin) {
    int side = 0;
    float best = std::max(ahead[0], -1e9f);
    for (int k = 1; k < 4; ++k)
        if (ahead[k] > best) {
            best = ahead[k];
            side = k;
        }
    return best <= margin ? -1 : side;
}
