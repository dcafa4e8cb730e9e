#pragma once
#include <string>
#include <vector>

#include "story/lore_book.h"
#include "kit/overlay.h"

struct ClickEvent;

// The book reader: the open lore book page by page, with PREV, NEXT and
// CLOSE; CLOSE on an unread book teaches its skill and may give a map
// fragment.

// The 480 x 360 book, centred in a w x h framebuffer.
struct BookReaderLayout {
    float x0 = 0, y0 = 0;
    PmBtn prev() const { return {x0 + 16, y0 + 10, 80, 26}; }
    PmBtn next() const { return {x0 + 384, y0 + 10, 80, 26}; }
    PmBtn close() const { return {x0 + 200, y0 + 10, 80, 26}; }
};
BookReaderLayout bookReaderLayout(int w, int h);

// The reader's lines of a page as drawn: folded to the font, wrapped at 52
// characters, at most ten.
std::vector<std::string> bookPageLines(const std::string& page);

// The reader for `book` open on `page`.
void buildBookReader(int w, int h, const LoreBook& book, int page, std::vector<float>& rects,
                     std::vector<float>& glyphs);
// The open book (g_activeBook on g_bookPage); nothing while g_bookOpen is clear.
void drawBookReader(int w, int h, PmFlushFn flush = pm_flush);

// A left press while the reader is open: it takes every one.
void bookReaderClick(const ClickEvent& ev);
// Keys while the reader is open: Escape and E close without the reward, Left
// or A and Right or D turn the page. Takes every key.
bool bookReaderKeys(int key, int action, int mods);
