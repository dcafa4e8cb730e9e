/*
 * Measures how far two RGBA pictures differ and turns that into a report and a result code for two
 * folders of them. compareScreenFolders gathers the .png names of both sides through pngNames,
 * decodes each pair and hands it to comparePictures, then counts the outcome. Once both folders
 * have been listed, those counts alone decide the return value.
 */
#include "screen_snapshot/picture_compare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "render/atlas_image.h"

PictureDiff comparePictures(int wa, int ha, const std::vector<uint8_t>& a, int wb, int hb,
                            const std::vector<uint8_t>& b, int tolerance) {
    PictureDiff d;
    // Negative sizes count as 0, so the cast cannot wrap to a huge number. A buffer that is not
    // exactly w x h x 4 bytes goes down the mismatch path, which keeps the loop below inside both
    // vectors.
    const size_t need = static_cast<size_t>(std::max(wa, 0)) * static_cast<size_t>(std::max(ha, 0)) * 4;
    if (wa != wb || ha != hb || a.size() != need || b.size() != need) {
        d.sameSize = false;
        // The larger picture counts whole: 4 x 2 against 3 x 3 gives 9 pixels and a box ending at
        // (3, 2).
        d.pixelsOver = static_cast<size_t>(std::max(wa * ha, wb * hb));
        d.maxChannelDiff = 255;
        d.x1 = std::max(wa, wb) - 1;
        d.y1 = std::max(ha, hb) - 1;
        return d;
    }
    for (int y = 0; y < ha; ++y)
        for (int x = 0; x < wa; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(wa) + static_cast<size_t>(x)) * 4;
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(b[i + c])));
            // Taken before the tolerance test, so a difference of 1 still stops identical() from
            // holding.
            d.maxChannelDiff = std::max(d.maxChannelDiff, worst);
            if (worst <= tolerance) continue;
            // The first pixel over seeds the box; left at its zeros, the minimum below would pin
            // it to the top left corner.
            if (d.pixelsOver == 0) {
                d.x0 = d.x1 = x;
                d.y0 = d.y1 = y;
            }
            ++d.pixelsOver;
            d.x0 = std::min(d.x0, x), d.x1 = std::max(d.x1, x);
            d.y0 = std::min(d.y0, y), d.y1 = std::max(d.y1, y);
        }
    return d;
}

namespace {

bool pngNames(const std::string& dir, std::set<std::string>& names, std::FILE* out) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        std::fprintf(out, "cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    for (const auto& e : it)
        if (e.is_regular_file(ec) && e.path().extension() == ".png") names.insert(e.path().filename().string());
    return true;
}

}  // namespace

int compareScreenFolders(const std::string& a, const std::string& b, int tolerance, std::FILE* out) {
    std::set<std::string> inA, inB;
    if (!pngNames(a, inA, out) || !pngNames(b, inB, out)) return 2;
    // The union, in the set's sorted order, keeps the report's order free of the directory's own.
    std::set<std::string> all = inA;
    all.insert(inB.begin(), inB.end());
    int identical = 0, within = 0, differ = 0, missing = 0;
    for (const std::string& name : all) {
        if (!inA.count(name) || !inB.count(name)) {
            std::fprintf(out, "%-48s only in %s\n", name.c_str(), inA.count(name) ? a.c_str() : b.c_str());
            ++missing;
            continue;
        }
        const RgbaImage pa = decodeImageFile(a + "/" + name), pb = decodeImageFile(b + "/" + name);
        // A picture that cannot be decoded counts as missing and so fails the run.
        if (!pa.ok() || !pb.ok()) {
            std::fprintf(out, "%-48s unreadable in %s\n", name.c_str(), !pa.ok() ? a.c_str() : b.c_str());
            ++missing;
            continue;
        }
        const PictureDiff d = comparePictures(pa.width, pa.height, pa.pixels, pb.width, pb.height, pb.pixels, tolerance);
        // Identical pictures are also within tolerance, so this test has to come first.
        if (d.identical()) {
            std::fprintf(out, "%-48s identical\n", name.c_str());
            ++identical;
        } else if (d.withinTolerance()) {
            std::fprintf(out, "%-48s within tolerance (largest channel difference %d)\n", name.c_str(),
                         d.maxChannelDiff);
            ++within;
        } else if (!d.sameSize) {
            std::fprintf(out, "%-48s differs: %d x %d against %d x %d\n", name.c_str(), pa.width, pa.height, pb.width,
                         pb.height);
            ++differ;
        } else {
            std::fprintf(out, "%-48s differs: %zu pixels past %d, box (%d, %d)-(%d, %d) from the top left\n",
                         name.c_str(), d.pixelsOver, tolerance, d.x0, d.y0, d.x1, d.y1);
            ++differ;
        }
    }
    std::fprintf(out, "%d identical, %d within tolerance, %d differ, %d on one side only\n", identical, within,
                 differ, missing);
    return differ == 0 && missing == 0 ? 0 : 1;
}
