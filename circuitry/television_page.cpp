// What the television screens show, worked out without GL: the face of a
// screen that looks at the player, its corners, the links of its grid, the
// source of its picture, the text page rastered on the CPU, the arcade
// picture as quads, and which camera views are due again.
#include <algorithm>
#include <cstring>
#include <limits>

#include "circuitry/circuitry.h"
#include "circuitry/facing_side.h"
#include "kit/split_lines.h"

namespace {
// Lifts the picture off the block's own face so the two do not share a plane and flicker.
// televisionFace uses the same offset, so the side is judged against the plane the picture is put
// on.
constexpr float FACE_PUSH = 0.003f;
constexpr int PAGE_W = 320, PAGE_H = 180;
// Ten lines at the 18 pixel step of rasterTextPage fill the 180 pixel height exactly; each glyph
// takes 16 of those pixels.
constexpr int PAGE_LINES = 10;
const glm::ivec3 kNeighbours[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// A zero gridOrigin means none is set, and the television then counts as its own origin. Every
// grid lookup below goes through here, so blocks of one screen compare equal.
glm::ivec3 originOf(glm::ivec3 pos, const TelevisionData& tv) {
    return tv.gridOrigin == glm::ivec3(0) ? pos : tv.gridOrigin;
}

// One character at double size: a lit glyph texel is a 2 x 2 block.
void rasterChar(uint8_t* pixels, const uint8_t* atlas, unsigned code, int x, int y, const uint8_t rgba[4]) {
    if (code < 32 || code > 127) return;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            // The atlas is one row of 96 glyphs, 8 texels each, hence 768 bytes per row with one
            // byte per texel. 'A' is code 65, so its columns start at 33 * 8 = 264.
            if (atlas[row * 768 + static_cast<int>(code - 32) * 8 + col] <= 49) continue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int px = x + 2 * col + dx, py = y + 2 * row + dy;
                    // Clips each pixel by itself, so a glyph crossing the page edge is cut there
                    // and nothing is written outside the buffer.
                    if (px < 0 || px >= PAGE_W || py < 0 || py >= PAGE_H) continue;
                    std::memcpy(pixels + (static_cast<size_t>(py) * PAGE_W + static_cast<size_t>(px)) * 4, rgba, 4);
                }
        }
}

void rasterLine(uint8_t* pixels, const uint8_t* atlas, const std::string& line, int x, int y, const uint8_t rgba[4]) {
    for (size_t j = 0; j < line.size(); ++j) {
        const int cx = x + 16 * static_cast<int>(j);
        // With x = 4 the 20th character starts at 308 and is cut at the edge; the 21st would start
        // at 324, so the loop ends.
        if (cx >= PAGE_W) break;  // the rest lies right of the page
        rasterChar(pixels, atlas, static_cast<unsigned char>(line[j]), cx, y, rgba);
    }
}
}  // namespace

int Circuitry::televisionFace(glm::vec3 lo, glm::vec3 hi, glm::vec3 eye) {
    // The entries are how far the eye lies outside the +z, -z, +x and -x planes, negative when
    // behind one. Their order has to match the cases of televisionCorners. With hi.z = 1 and eye.z
    // = 5 the first entry is 3.997.
    const float d[4] = {eye.z - (hi.z + FACE_PUSH), (lo.z - FACE_PUSH) - eye.z, eye.x - (hi.x + FACE_PUSH),
                        (lo.x - FACE_PUSH) - eye.x};
    // At equal distances the +z face keeps the screen.
    return sideFacingEye(d, 0.0f);
}

// The horizontal direction flips between opposite sides, because left and right swap when a box is
// seen from behind: +z runs from x0 to x1, -z from x1 to x0. planTelevisions relies on index 3
// being the top-left corner.
void Circuitry::televisionCorners(int face, glm::vec3 lo, glm::vec3 hi, glm::vec3 out[4]) {
    const float x0 = lo.x, x1 = hi.x, y0 = lo.y, y1 = hi.y, z0 = lo.z, z1 = hi.z;
    // Bottom-left, bottom-right, top-right, top-left as seen from outside.
    switch (face) {
        case 0: {
            const float z = z1 + FACE_PUSH;
            out[0] = {x0, y0, z}; out[1] = {x1, y0, z}; out[2] = {x1, y1, z}; out[3] = {x0, y1, z};
            break;
        }
        case 1: {
            const float z = z0 - FACE_PUSH;
            out[0] = {x1, y0, z}; out[1] = {x0, y0, z}; out[2] = {x0, y1, z}; out[3] = {x1, y1, z};
            break;
        }
        case 2: {
            const float x = x1 + FACE_PUSH;
            out[0] = {x, y0, z1}; out[1] = {x, y0, z0}; out[2] = {x, y1, z0}; out[3] = {x, y1, z1};
            break;
        }
        default: {
            const float x = x0 - FACE_PUSH;
            out[0] = {x, y0, z0}; out[1] = {x, y0, z1}; out[2] = {x, y1, z1}; out[3] = {x, y1, z0};
            break;
        }
    }
}

// Merges the links of all blocks in one grid. Each kind is settled separately by the first block
// in table order that has it, so the camera name and the computer may come from different blocks.
Circuitry::TelevisionLinks Circuitry::gatherTelevisionLinks(glm::ivec3 origin) const {
    TelevisionLinks links;
    bool arcadeSeen = false;
    for (const auto& [pos, tv] : televisions) {
        if (originOf(pos, tv) != origin) continue;
        if (links.cameraName.empty()) links.cameraName = tv.feedName;
        if (links.computer == glm::ivec3(0)) links.computer = tv.computerPos;
        if (!arcadeSeen && tv.arcadeFeed) {
            arcadeSeen = true;
            links.arcade = true;
            links.arcadePos = tv.arcadePos;
        }
    }
    return links;
}

bool Circuitry::computerBesideScreen(glm::ivec3 origin) const {
    for (const auto& [pos, tv] : televisions) {
        if (originOf(pos, tv) != origin) continue;
        // Checks the neighbours of every block in the grid, not just the origin's, so a computer
        // touching any part of a wide screen counts. Diagonal blocks do not.
        for (const glm::ivec3& d : kNeighbours) {
            auto it = blockTypes.find(pos + d);
            if (it != blockTypes.end() && it->second == B_COMPUTER_BLOCK) return true;
        }
    }
    return false;
}

std::string Circuitry::deviceBesideScreen(glm::ivec3 origin) const {
    for (const auto& [pos, tv] : televisions) {
        if (originOf(pos, tv) != origin) continue;
        // On one neighbouring position a camera goes before a handycam, but the position order
        // comes first: a handycam at +x wins over a camera at -x of the same block. Devices
        // without a name are passed over.
        for (const glm::ivec3& d : kNeighbours) {
            if (auto c = cameras.find(pos + d); c != cameras.end() && !c->second.name.empty()) return c->second.name;
            if (auto h = handycams.find(pos + d); h != handycams.end() && !h->second.name.empty())
                return h->second.name;
        }
    }
    return {};
}

std::vector<Circuitry::TelevisionPlan> Circuitry::planTelevisions(const WorldToScreen& project, glm::vec3 eye,
                                                                  bool canRenderFeeds) const {
    std::vector<TelevisionPlan> plans;
    for (const auto& [pos, tv] : televisions) {
        const glm::ivec3 origin = originOf(pos, tv);
        if (origin != pos) continue;  // drawn through its origin
        const glm::vec3 lo(origin);
        // A size of zero on an axis is raised to one block: origin (3, 4, 5) with size (2, 1, 0)
        // gives hi = (5, 5, 6).
        const glm::vec3 hi = lo + glm::vec3(glm::max(tv.gridSize, glm::ivec3(1)));
        TelevisionPlan plan;
        plan.origin = origin;
        plan.face = televisionFace(lo, hi, eye);
        // Must be tested before the corners are made, since televisionCorners would treat a
        // negative face as the -x side.
        if (plan.face < 0) continue;
        televisionCorners(plan.face, lo, hi, plan.corners);
        glm::vec2 s[4];
        bool projected[4];
        // The bounds start inside out, so the first projected corner sets both.
        glm::vec2 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
        bool any = false;
        for (int k = 0; k < 4; ++k) {
            projected[k] = project(plan.corners[k], s[k]);
            if (!projected[k]) continue;
            any = true;
            mn = glm::min(mn, s[k]);
            mx = glm::max(mx, s[k]);
        }
        // Only corners that could be projected count towards the size. A single one gives a width
        // of 0, so the screen is dropped as too small.
        if (!any || mx.x - mn.x < 4.0f || mx.y - mn.y < 4.0f) continue;

        plan.links = gatherTelevisionLinks(origin);
        // Points at the origin's own text inside televisions, so a plan must be used before that
        // entry is changed or removed.
        plan.text = &tv.text;
        CameraSource unused;
        // The order decides between several links: mirror, then arcade, then camera. An arcade
        // link whose machine is gone shows the text page and does not fall through to a camera.
        if (mirrorTex && mirrorReady && (plan.links.computer != glm::ivec3(0) || computerBesideScreen(origin))) {
            plan.source = TvSource::Mirror;
        } else if (plan.links.arcade) {
            plan.source = arcades.count(plan.links.arcadePos) ? TvSource::Arcade : TvSource::Text;
        } else if (canRenderFeeds) {
            const std::string name =
                plan.links.cameraName.empty() ? deviceBesideScreen(origin) : plan.links.cameraName;
            // Only whether the name resolves matters here; the source it fills in is dropped. A
            // name that does not resolve leaves the plan's source and feed as they were.
            if (feedSource(name, unused)) {
                plan.source = TvSource::Camera;
                plan.feed = name;
            }
        }
        // Only a linked camera gets a label, not a device found beside the screen. s[3] may be
        // used only when that corner was projected.
        if (!plan.links.cameraName.empty() && projected[3]) {
            plan.labelShown = true;
            plan.labelAt = s[3];
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

void Circuitry::rasterTextPage(const std::string& text, const uint8_t* atlas, uint8_t* pixels) {
    // The caller's buffer must hold 320 * 180 * 4 = 230400 bytes. The background is filled before
    // the atlas is checked, so a missing atlas still leaves a complete, blank page.
    for (size_t i = 0; i < static_cast<size_t>(PAGE_W * PAGE_H); ++i) {
        pixels[i * 4 + 0] = 5;
        pixels[i * 4 + 1] = 38;
        pixels[i * 4 + 2] = 5;
        pixels[i * 4 + 3] = 255;
    }
    if (!atlas) return;
    if (text.empty()) {
        static const uint8_t idle[4] = {50, 255, 50, 255};
        rasterLine(pixels, atlas, "> NO INPUT", 4, 4, idle);
        return;
    }
    std::vector<std::string> lines = splitLines(text);
    // A closing newline ends the last line; it opens no empty one below it.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    static const uint8_t ink[4] = {50, 255, 80, 255};
    const size_t first = lines.size() > PAGE_LINES ? lines.size() - PAGE_LINES : 0;
    for (size_t i = first; i < lines.size(); ++i)
        rasterLine(pixels, atlas, lines[i], 4, 18 * static_cast<int>(i - first), ink);
}

void Circuitry::buildArcadeTvBatch(const ArcadeData& a, TermBatch& out) {
    constexpr int SW = ArcadeData::SCREEN_W, SH = ArcadeData::SCREEN_H;
    for (int r = 0; r < SH; ++r)
        for (int c = 0; c < SW; ++c) {
            const uint32_t p = a.screen[static_cast<size_t>(r * SW + c)];
            // The pixel is packed as alpha, red, green, blue from the top byte down: 0xFF336699
            // gives alpha 1.0 and colour 0.2, 0.4, 0.6. Each pixel becomes a 4 x 4 quad, and out
            // is not emptied here first.
            const uint32_t alpha = p >> 24;
            if (alpha < 3) continue;  // see-through: the black background stays
            termPushQuad(out, 4.0f * static_cast<float>(c), 4.0f * static_cast<float>(r), 4.0f, 4.0f, 0, 0, 0, 0,
                         static_cast<float>((p >> 16) & 255u) / 255.0f, static_cast<float>((p >> 8) & 255u) / 255.0f,
                         static_cast<float>(p & 255u) / 255.0f, static_cast<float>(alpha) / 255.0f);
        }
}

std::vector<std::string> Circuitry::cameraViewsDue(const std::vector<std::string>& names, float time) const {
    struct Due {
        std::string name;
        float age;  // seconds since the last render; infinite when never rendered
    };
    std::vector<Due> due;
    for (const std::string& name : names) {
        // Several screens may show one camera; its view is listed once so it does not use up more
        // than one place under the limit.
        if (std::any_of(due.begin(), due.end(), [&](const Due& d) { return d.name == name; })) continue;
        auto it = tvCameraViews.find(name);
        if (it == tvCameraViews.end() || !it->second.rendered) {
            due.push_back({name, std::numeric_limits<float>::infinity()});
            continue;
        }
        // A negative age means the clock has gone back since the render. Such a view is due at
        // once, and 1e30 sorts it ahead of every normal age but behind views never rendered.
        const float age = time - it->second.renderedAt;
        // A little slack so a view kept at 0.1 s steps of a float clock is not
        // held back a frame by rounding.
        if (age >= TV_VIEW_INTERVAL - 1e-4f || age < 0.0f) due.push_back({name, age < 0.0f ? 1e30f : age});
    }
    // Oldest first, so views cut off by the limit keep ageing and move ahead of those just
    // rendered. The stable sort keeps the order of names between equal ages, such as several views
    // never rendered.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.age > b.age; });
    std::vector<std::string> out;
    for (size_t i = 0; i < due.size() && i < static_cast<size_t>(TV_VIEWS_PER_FRAME); ++i)
        out.push_back(due[i].name);
    return out;
}
