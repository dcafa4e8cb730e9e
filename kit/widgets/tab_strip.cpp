#include "kit/widgets/tab_strip.h"

#include "kit/widgets/button.h"

PmBtn tabRect(const PmBtn& s, size_t n, size_t i, float gap) {
    if (n == 0) return PmBtn{s.x, s.y, 0.0f, 0.0f};
    const float count = static_cast<float>(n);
    const float w = (s.w - gap * (count - 1.0f)) / count;
    return PmBtn{s.x + (w + gap) * static_cast<float>(i), s.y, w, s.h};
}

int tabStrip(WidgetPanel& p, const PmBtn& strip, const std::vector<std::string>& labels, int current,
             const TabStripLook& l) {
    int pressed = -1;
    for (size_t i = 0; i < labels.size(); ++i) {
        const bool lit = static_cast<int>(i) == current;
        ButtonFace f;
        const float* fill = lit ? l.current : l.tab;
        const float* text = lit ? l.currentText : l.text;
        for (int c = 0; c < 4; ++c) f.fill[c] = fill[c];
        for (int c = 0; c < 3; ++c) f.text[c] = f.hoverText[c] = text[c];
        f.bevel = false;
        f.textScale = l.textScale;
        if (button(p, tabRect(strip, labels.size(), i, l.gap), labels[i], f)) pressed = static_cast<int>(i);
    }
    return pressed;
}
