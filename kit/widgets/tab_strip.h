#pragma once
#include <string>
#include <vector>

#include "kit/widgets/widget_panel.h"

// How a strip of tabs looks.
struct TabStripLook {
    float tab[4] = {0.06f, 0.09f, 0.14f, 1.0f};
    float current[4] = {0.15f, 0.28f, 0.45f, 1.0f};
    float text[3] = {0.45f, 0.65f, 0.8f};
    float currentText[3] = {0.55f, 0.85f, 1.0f};
    float textScale = 1.0f;
    // Between two tabs.
    float gap = 2.0f;
};

// Tab i of n laid side by side across the strip, all one width, `gap` apart.
PmBtn tabRect(const PmBtn& strip, size_t n, size_t i, float gap);
// Draws one tab per label across the strip (each label centred on its tab,
// cut with "..." to its width), the current one lit; returns the tab the
// pointer pressed in this call, or -1.
int tabStrip(WidgetPanel& panel, const PmBtn& strip, const std::vector<std::string>& labels, int current,
             const TabStripLook& look);
