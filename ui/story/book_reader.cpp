/*
 * Shows the open lore book one page at a time and handles its clicks and keys. Drawing and
 * clicking both take their button boxes from bookReaderLayout, so they agree as long as both get
 * the same framebuffer size. The page on show is g_bookPage, counted from 0, and the buttons and
 * keys move it through the same two turning functions. The CLOSE button and the closing keys end
 * the book by different calls.
 */
#include "ui/story/book_reader.h"

#include <GLFW/glfw3.h>

#include "core/font_fold.h"
#include "core/text_format.h"
#include "core/game_globals.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "story/book_reward.h"
#include "story/book_shelf.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"

namespace {

constexpr int PAGE_WRAP = 52;
// Ten lines, 22 apart from y0 + 280 down, put the last at y0 + 82, clear of the page number at y0
// + 44.
constexpr size_t PAGE_LINES = 10;

// A bevelled parchment page with corner marks, a bevelled brown bar 28 high
// standing 6 in from the top and the sides, the title centred on it (from 8
// in and cut with "..." when it would not fit) and no close box (CLOSE at
// the foot closes the book).
const FramedWindowLook kBookReaderFrame{.edge = FramedWindowLook::Edge::Bevel,
                                  .ground = {0.88f, 0.8f, 0.62f, 1.0f},
                                  .edgeColour = {0.55f, 0.42f, 0.22f},
                                  .cornerArm = 6,
                                  .barHeight = 28,
                                  .bar = {0.5f, 0.35f, 0.15f},
                                  .barBevel = true,
                                  .barInset = 6,
                                  .titleScale = 1.0f,
                                  .titleDx = 8,
                                  .titleDrop = 26,
                                  .title = {1.0f, 0.95f, 0.75f},
                                  .titleCentred = true,
                                  .closeSize = 0};

// Converted to int so that the count minus one is -1 for a book with no pages. Unsigned, it would
// wrap to a huge number and let turnForward run on.
int pageCount() { return static_cast<int>(g_activeBook.pages.size()); }

// Stops at the first page and does not wrap round to the last.
void turnBack() {
    if (g_bookPage > 0) --g_bookPage;
}

void turnForward() {
    if (g_bookPage < pageCount() - 1) ++g_bookPage;
}

}  // namespace

BookReaderLayout bookReaderLayout(int w, int h) { return {(w - 480.0f) / 2.0f, (h - 360.0f) / 2.0f}; }

std::vector<std::string> bookPageLines(const std::string& page) {
    // Folded before wrapping, so the 52 characters are counted on the text that is actually drawn.
    std::vector<std::string> lines = wrapText(foldForFont8x8(page), PAGE_WRAP);
    clipLines(lines, PAGE_LINES);
    return lines;
}

void buildBookReader(int w, int h, const LoreBook& book, int page, std::vector<float>& rects,
                     std::vector<float>& glyphs) {
    const BookReaderLayout l = bookReaderLayout(w, h);
    const float x0 = l.x0, y0 = l.y0;
    const int n = static_cast<int>(book.pages.size());

    WidgetPanel frame{rects, glyphs};
    framedWindow(frame, PmBtn{x0, y0, 480, 360}, foldForFont8x8(book.title), kBookReaderFrame);
    const std::string by = "by " + foldForFont8x8(book.author);
    // Starts half the text's width left of the book's middle, x0 + 240. The scale given to
    // textWidth must equal the one drawn with, 0.9, or the line goes off centre.
    pm_pushText(glyphs, by.c_str(), x0 + 240 - textWidth(by, 0.9f) / 2, y0 + 308, 0.9f, 0.7f, 0.58f, 0.4f, 1.0f);
    pm_pushRect(rects, x0 + 14, y0 + 302, 452, 2, 0.55f, 0.42f, 0.22f, 0.6f);

    // A page number outside the book leaves the page blank, while the frame and buttons are still
    // drawn.
    if (page >= 0 && page < n) {
        const std::vector<std::string> lines = bookPageLines(book.pages[static_cast<size_t>(page)]);
        for (size_t i = 0; i < lines.size(); ++i)
            pm_pushText(glyphs, lines[i].c_str(), x0 + 18, y0 + 280 - 22.0f * static_cast<float>(i), 0.92f, 0.25f,
                        0.18f, 0.1f, 1.0f);
    }
    pm_pushText(glyphs, formatText("Page %d / %d", page + 1, n).c_str(), x0 + 208, y0 + 44, 0.9f, 0.5f, 0.38f,
                0.22f, 1.0f);

    // PREV is dimmed under the same condition that makes turnBack do nothing, and NEXT likewise
    // with turnForward. A dimmed button still takes the click, without effect.
    const bool first = page <= 0;
    if (first) {
        pm_pushBevelRect(rects, l.prev(), 0.42f, 0.32f, 0.18f, 0.6f, false);
        pm_pushText(glyphs, "< PREV", x0 + 28, y0 + 18, 0.95f, 0.5f, 0.5f, 0.3f, 1.0f);
    } else {
        pm_pushBevelRect(rects, l.prev(), 0.6f, 0.45f, 0.2f, 1.0f, false);
        pm_pushText(glyphs, "< PREV", x0 + 28, y0 + 18, 0.95f, 1.0f, 0.92f, 0.7f, 1.0f);
    }
    if (page < n - 1) {
        pm_pushBevelRect(rects, l.next(), 0.6f, 0.45f, 0.2f, 1.0f, false);
        pm_pushText(glyphs, "NEXT >", x0 + 394, y0 + 18, 0.95f, 1.0f, 0.92f, 0.7f, 1.0f);
    } else {
        pm_pushBevelRect(rects, l.next(), 0.42f, 0.32f, 0.18f, 0.6f, false);
        pm_pushText(glyphs, "NEXT >", x0 + 394, y0 + 18, 0.95f, 0.5f, 0.5f, 0.3f, 1.0f);
    }
    pm_pushBevelRect(rects, l.close(), 0.55f, 0.2f, 0.15f, 1.0f, false);
    pm_pushText(glyphs, "CLOSE", x0 + 214, y0 + 18, 0.95f, 1.0f, 0.85f, 0.8f, 1.0f);

    // The badge sits at the right of the author's line, its lower edge resting on the rule that
    // ends at y0 + 304.
    if (book.rare) {
        pm_pushBevelRect(rects, x0 + 408, y0 + 304, 64, 18, 0.8f, 0.6f, 0.1f, 1.0f, false);
        pm_pushText(glyphs, "RARE", x0 + 420, y0 + 308, 0.9f, 1.0f, 0.95f, 0.5f, 1.0f);
    }
}

// A caller can pass its own flush to receive the finished lists in place of drawing them.
void drawBookReader(int w, int h, PmFlushFn flush) {
    if (!g_bookOpen) return;
    std::vector<float> rects, glyphs;
    buildBookReader(w, h, g_activeBook, g_bookPage, rects, glyphs);
    flush(rects, glyphs, w, h);
}

void bookReaderClick(const ClickEvent& ev) {
    if (!ev.leftPress()) return;
    // Rebuilt from the event's own framebuffer size, so no button boxes have to be kept from the
    // last draw.
    const BookReaderLayout l = bookReaderLayout(ev.fbW, ev.fbH);
    if (l.prev().contains(ev.mx, ev.my))
        turnBack();
    else if (l.next().contains(ev.mx, ev.my))
        turnForward();
    else if (l.close().contains(ev.mx, ev.my))
        finishLoreBook();
}

bool bookReaderKeys(int key, int action, int /*mods*/) {
    // Repeats count as presses, so holding an arrow key leafs on through the book. Releases are
    // taken too, but do nothing.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    switch (key) {
        case GLFW_KEY_ESCAPE:
        // Calls closeBookReader and not finishLoreBook, which is left to the CLOSE button.
        case GLFW_KEY_E: closeBookReader(); break;
        case GLFW_KEY_LEFT:
        case GLFW_KEY_A: turnBack(); break;
        case GLFW_KEY_RIGHT:
        case GLFW_KEY_D: turnForward(); break;
        default: break;
    }
    return true;
}
