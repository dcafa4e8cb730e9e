// The cabinet natives. Every shape is clipped to the 80 x 45 screen before
// its pixel loop, so a program asking for a rectangle of 2^31 - 1 pixels
// costs no more than one that fills the screen, and no coordinate sum can
// overflow.
#include "circuitry/arcade_natives.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "circuitry/device_records.h"
#include "core/game_globals.h"
#include "body/input_seam.h"

const std::array<std::array<uint8_t, 5>, 10> ARCADE_FONT{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

namespace {

using Script::Value;
using Args = std::vector<Value>;
constexpr int W = ArcadeData::SCREEN_W, H = ArcadeData::SCREEN_H;

// A missing argument reads as 0, so natives that skip the size check still get a defined value:
// native 24 called with no bound sees 0 and returns 0.
int32_t arg(const Args& a, size_t k) { return k < a.size() ? static_cast<int32_t>(a[k].toInt()) : 0; }

uint32_t clampComponent(int32_t c) { return c >= 255 ? 255u : c <= 0 ? 0u : static_cast<uint32_t>(c); }

// Packs three consecutive arguments as 0xAARRGGBB with full alpha, so 255, 128, 0 gives
// 0xFFFF8000. Clamping first keeps each component inside its own byte.
uint32_t colourAt(const Args& a, size_t k) {
    return 0xFF000000u | clampComponent(arg(a, k)) << 16 | clampComponent(arg(a, k + 1)) << 8 |
           clampComponent(arg(a, k + 2));
}

// Columns x..x+w-1 and rows y..y+h-1, clipped to the screen in 64 bits.
void fillRect(ArcadeData& c, int64_t x, int64_t y, int64_t w, int64_t h, uint32_t colour) {
    // The ends x1 and y1 are exclusive. With x = -3 and w = 5 the columns run from 0 up to 2, so
    // two are drawn; a rectangle wholly off the screen leaves x0 >= x1 or y0 >= y1 and the loops
    // do nothing.
    if (w <= 0 || h <= 0) return;
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(x + w, W);
    const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(y + h, H);
    for (int64_t py = y0; py < y1; ++py)
        for (int64_t px = x0; px < x1; ++px) c.screen[static_cast<size_t>(py * W + px)] = colour;
}

void setPixel(ArcadeData& c, int64_t x, int64_t y, uint32_t colour) {
    if (x >= 0 && x < W && y >= 0 && y < H) c.screen[static_cast<size_t>(y * W + x)] = colour;
}

// Forces any index into 0..31 instead of rejecting it: 40 uses slot 31 and -5 uses slot 0. Reads
// and writes share this, so they agree on the slot.
int32_t stateIndex(int32_t i) { return i > 30 ? 31 : i < 1 ? 0 : i; }

// The seam is asked at each call, not at installation, so a keyDown slot replaced while a game is
// running takes effect at once.
Value key(int glfwKey) {
    const InputSeam& s = inputSeam();
    return Value::fromInt(s.keyDown(g_window, glfwKey) ? 1 : 0);
}

}  // namespace

// The lambdas keep the record's raw address, so the record must stay where it is for as long as
// its machine can run. arcadeInsertCoin assigns a fresh VM for every coin, which is why it calls
// this again afterwards.
void installArcadeNatives(ArcadeData& cab) {
    ArcadeData* c = &cab;
    auto& n = cab.vm.natives;
    const Value zero = Value::fromInt(0);
    n[10] = [](Args&) { return key(GLFW_KEY_LEFT); };
    n[11] = [](Args&) { return key(GLFW_KEY_RIGHT); };
    n[12] = [](Args&) { return key(GLFW_KEY_UP); };
    n[13] = [](Args&) { return key(GLFW_KEY_DOWN); };
    n[14] = [](Args&) { return key(GLFW_KEY_SPACE); };
    n[20] = [c, zero](Args& a) {
        if (a.size() >= 5) setPixel(*c, arg(a, 0), arg(a, 1), colourAt(a, 2));
        return zero;
    };
    n[21] = [c, zero](Args& a) {
        // Unclamped on purpose: a component past 255 spills into its neighbour.
        const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(arg(a, 0)) << 16 |
                                static_cast<uint32_t>(arg(a, 1)) << 8 | static_cast<uint32_t>(arg(a, 2));
        // With arguments 0, 256, 0 the shifted green is 0x10000, which lands in red's lowest bit
        // and fills the screen with 0xFF010000.
        c->screen.fill(colour);
        return zero;
    };
    n[22] = [c](Args& a) { return Value::fromInt(c->state[static_cast<size_t>(stateIndex(arg(a, 0)))]); };
    n[23] = [c, zero](Args& a) {
        if (a.size() >= 2) c->state[static_cast<size_t>(stateIndex(arg(a, 0)))] = arg(a, 1);
        return zero;
    };
    n[24] = [](Args& a) {
        const int32_t m = arg(a, 0);
        // Gives 0 to m - 1. The test on m also keeps a zero bound from reaching the remainder,
        // which would divide by zero.
        return Value::fromInt(m > 0 ? std::rand() % m : 0);
    };
    n[25] = [c, zero](Args& a) {
        const int64_t add = a.empty() ? 1 : arg(a, 0);
        // The sum is formed in 64 bits and then clamped, so a score of 2147483647 plus 1 stays put
        // instead of wrapping negative. A negative amount lowers the score but leaves bestScore
        // alone.
        const int64_t sum = std::clamp<int64_t>(int64_t{c->score} + add, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
        c->score = static_cast<int32_t>(sum);
        if (c->score > c->bestScore) c->bestScore = c->score;
        return zero;
    };
    n[26] = [c](Args&) { return Value::fromInt(c->score); };
    n[27] = [c](Args&) { return Value::fromInt(c->frameCounter); };
    n[28] = [c, zero](Args& a) {
        if (a.size() >= 7) fillRect(*c, arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), colourAt(a, 4));
        return zero;
    };
    n[29] = [c, zero](Args& a) {
        if (a.size() >= 6) fillRect(*c, arg(a, 0), arg(a, 1), arg(a, 2), 1, colourAt(a, 3));
        return zero;
    };
    n[30] = [c, zero](Args& a) {
        if (a.size() >= 6) fillRect(*c, arg(a, 0), arg(a, 1), 1, arg(a, 2), colourAt(a, 3));
        return zero;
    };
    n[31] = [c, zero](Args& a) {
        if (a.size() < 6) return zero;
        // A negative digit shows its remainder made positive (-7 draws 7).
        const int32_t d = std::abs(arg(a, 0) % 10);
        const int64_t x = arg(a, 1), y = arg(a, 2);
        const uint32_t colour = colourAt(a, 3);
        const auto& glyph = ARCADE_FONT[static_cast<size_t>(d)];
        // Column 0 tests bit 4, column 1 bit 2 and column 2 bit 1, so a row value of 5 lights the
        // outer two columns. Unlit bits leave the old pixel in place, and each pixel is clipped
        // separately, so a digit over the edge still shows its visible part.
        for (int64_t k = 0; k < 5; ++k)
            for (int64_t col = 0; col < 3; ++col)
                if (glyph[static_cast<size_t>(k)] & (4 >> col)) setPixel(*c, x + col, y + k, colour);
        return zero;
    };
    n[33] = [c](Args& a) {
        // The pixel's colour as 0xRRGGBB; 0 off the screen or with no position.
        if (a.size() < 2) return Value::fromInt(0);
        const int32_t x = arg(a, 0), y = arg(a, 1);
        if (x < 0 || x >= W || y < 0 || y >= H) return Value::fromInt(0);
        return Value::fromInt(static_cast<int32_t>(c->screen[static_cast<size_t>(y * W + x)] & 0xFFFFFFu));
    };
    n[32] = [c](Args& a) {
        if (a.size() < 2) return Value::fromInt(0);
        const int32_t x = arg(a, 0), y = arg(a, 1);
        // The bounds tests must come before the index, which they guard by short-circuit. Alpha is
        // masked off, so the opaque black of a cleared screen counts as unlit.
        const bool lit = x >= 0 && x < W && y >= 0 && y < H && (c->screen[static_cast<size_t>(y * W + x)] & 0xFFFFFFu);
        return Value::fromInt(lit ? 1 : 0);
    };
}
