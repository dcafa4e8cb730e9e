/*
 * Gives each skin test a scratch folder and known values in the editor's globals, which outlive a
 * single test. A derived fixture with its own SetUp calls this one first, then sets what is not
 * reset here, such as g_skinMouseDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ui/skin/skin_editor_steps.h"
#include "input/panel_state.h"
#include "render/creatures/avatar/skin_image.h"
#include "ui/skin/skin_wiring.h"

// Fresh skin globals and a scratch folder for skin files.
struct SkinTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        static int n = 0;
        // The process id keeps parallel runs apart, the counter the tests within one run.
        dir = std::filesystem::temp_directory_path() / ("dm_skin_" + std::to_string(getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        installSkinEditor();
        g_skinPixels.fill(0);
        g_skinDirty = false;
        g_skinTex = 0;
        g_skinPaintR = 255, g_skinPaintG = 210, g_skinPaintB = 140, g_skinPaintA = 255;
        g_skinErasing = false;
        g_skinSaveMessage.clear();
        g_skinCanvasZoom = 6;
        g_skinHovSwatch = -1;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& rel) const { return (dir / rel).string(); }

    static std::array<int, 4> pixel(int x, int y) {
        // A row is 64 pixels of 4 bytes, hence 256.
        const uint8_t* p = &g_skinPixels[static_cast<size_t>(y) * 256 + static_cast<size_t>(x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};
