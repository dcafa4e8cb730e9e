/*
 * Passes item messages, with their duration and colour, to notifyFront.
 */
#include "items/item_notice.h"

#include "core/notices.h"

void itemNotice(const std::string& text, float seconds, float r, float g, float b) {
    notifyFront(text, seconds, r, g, b);
}
