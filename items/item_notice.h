#pragma once
#include <functional>
#include <string>

// How item code tells the player something (a refused craft, a full bag).
// installItemNotices points it at the on-screen notices; unset, nothing shows.
using ItemNoticeFn = std::function<void(const std::string& text, float seconds, float r, float g, float b)>;
extern ItemNoticeFn g_itemNotice;

// Item refusals appear as the newest on-screen notice (start-up calls it
// with the rest of the item wiring).
void installItemNotices();

inline void itemNotice(const std::string& text, float seconds = 3.0f, float r = 1.0f, float g = 0.4f,
                       float b = 0.3f) {
    if (g_itemNotice) g_itemNotice(text, seconds, r, g, b);
}
