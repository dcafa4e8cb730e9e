#include <string>

#include "ui/frontend/menu.h"
#include "kit/text_layout.h"

// The consent screen: before the title, one screen per mod package that the
// workshop installed since the last start. Its code has not run yet; LOAD
// lets it run, SKIP keeps it out for this run.

void Menu::askModConsent() {
    consentQueue = g_modConsentHooks.waiting();
    consentAnswered = 0;
    if (!consentQueue.empty()) screen = CONSENT;
}

void Menu::answerConsent(bool load) {
    if (!consentQueue.empty()) {
        const WaitingModPackage p = consentQueue.front();
        consentQueue.erase(consentQueue.begin());
        ++consentAnswered;
        g_modConsentHooks.answer(p.path, load);
    }
    if (consentQueue.empty()) screen = TITLE;
}

void Menu::drawConsent() {
    if (consentQueue.empty()) {
        screen = TITLE;
        drawTitle();
        return;
    }
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    auto centred = [&](const std::string& text, float y, float scale, float r, float g, float b) {
        drawText(text, cx - textWidth(text, scale) / 2.0f, y, scale, r, g, b, 1);
    };
    centred("NEW MOD FROM THE WORKSHOP", H - 150, 3, 1, 1, 1);
    // A name too long for the window ends in "...".
    centred(fitToWidth(consentQueue.front().name, W - 80, 4), H - 230, 4, 1, 0.85f, 0.3f);
    // The count is only worth showing when more than one waits.
    const size_t total = consentQueue.size() + consentAnswered;
    if (total > 1)
        centred("MOD " + std::to_string(consentAnswered + 1) + " OF " + std::to_string(total), H - 268, 1.5f, 0.7f,
                0.7f, 0.7f);
    centred("A mod runs as part of the game, with all your rights:", H - 330, 2, 0.95f, 0.95f, 0.95f);
    centred("it can read, change or delete your files.", H - 362, 2, 0.95f, 0.95f, 0.95f);
    centred("Load it only if you trust where it came from.", H - 404, 2, 1, 0.75f, 0.4f);
    drawButton("LOAD", cx - 210, H - 520, 200, 50);
    addTarget(MenuControl::ConsentLoad, 0, cx - 210, H - 520, 200, 50);
    drawButton("SKIP", cx + 10, H - 520, 200, 50);
    addTarget(MenuControl::ConsentSkip, 0, cx + 10, H - 520, 200, 50);
    centred("SKIP: not loaded now, asked again at the next start.", H - 570, 1.5f, 0.7f, 0.7f, 0.7f);
}
