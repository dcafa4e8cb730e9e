#pragma once

struct ClickEvent;

// A left press while the guide is open: on the tab strip it picks the tab
// under it (the strip's right edge names no tab and changes nothing);
// outside the panel it closes the guide; inside below the strip nothing.
void guideClick(const ClickEvent& ev);
