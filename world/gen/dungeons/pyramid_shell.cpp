#include "world/gen/dungeons/box_fill.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/structures/struct_canvas.h"

void buildPyramidShell(StructCanvas& cv, const PyramidSite& s) {
    const int X = s.X, Z = s.Z, H = s.H;
    // Stepped body, solid, with the gold cap as its 3 x 3 top layer.
    for (int k = 0; k <= 23; ++k)
        fillBox(cv, X - 24 + k, X + 24 - k, H - 8 + k, H - 8 + k, Z - 24 + k, Z + 24 - k,
                k == 23 ? B_GOLD_BLOCK : B_SANDSTONE);
    // Great hall: walls two thick on every layer, floor the body's bottom layer.
    for (int k = 0; k <= 4; ++k)
        fillBox(cv, X - 21 + k, X + 21 - k, H - 7 + k, H - 7 + k, Z - 21 + k, Z + 21 - k, B_AIR);
    for (int sx : {-7, 7})
        for (int sz : {-7, 7}) cv.set(X + sx, H - 2, Z + sz, B_FORTRESS_DECOR);
    // Doorway in the north face.
    fillBox(cv, X - 1, X + 1, H, H + 2, Z - 16, Z - 16, B_AIR);
    // Entrance stair from the doorway down to the first level's floor.
    for (int i = 0; i <= 8; ++i) {
        const int z = Z - 15 + i;
        for (int x = X - 1; x <= X + 1; ++x) {
            cv.set(x, H - 2 - i, z, B_SANDSTONE);
            for (int y = H - 1 - i; y <= H + 1 - i; ++y) cv.set(x, y, z, B_AIR);
        }
    }
    // Corner obelisks on the origin's height, each with a torch on its +x side.
    const int corners[4][2] = {{-26, -26}, {26, -26}, {-26, 26}, {26, 26}};
    for (const auto& c : corners) {
        const int x = X + c[0], z = Z + c[1];
        fillBox(cv, x, x, H, H + 8, z, z, B_SANDSTONE);
        cv.set(x, H + 9, z, B_GOLD_BLOCK);
        cv.set(x + 1, H + 2, z, B_TORCH);
    }
    // Gate posts before the doorway.
    for (int gx : {X - 4, X + 4}) {
        fillBox(cv, gx, gx, H + 1, H + 5, Z - 18, Z - 18, B_FORTRESS_PILLAR);
        cv.set(gx, H + 6, Z - 18, B_FORTRESS_DECOR);
    }
}
