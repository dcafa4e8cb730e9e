/*
 * Passes the notice list through ageing, layout and building, then hands both resulting lists to
 * the shared flush.
 */
#include "app/notice_flush.h"

#include <vector>

#include "app/overlay_flush.h"

void drawQuestNotifications(int width, int height, float dt) {
    if (g_questNotifs.empty()) return;
    ageQuestNotifs(dt);
    // Ageing may just have dropped the last notice.
    if (g_questNotifs.empty()) return;
    std::vector<float> rects, glyphs;
    buildQuestNotifs(layoutQuestNotifs(width, height), rects, glyphs);
    flushOverlay(rects, glyphs, width, height);
}
