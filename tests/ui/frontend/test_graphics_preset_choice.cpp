/*
 * Checks how a preset is chosen by text: parsing a name, printing one and reading one from an
 * environment variable. The parser answers a bad name with an empty optional, while the
 * environment reader also complains on stderr, except when the variable is unset or empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ui/pause/graphics_preset_choice.h"

namespace {

TEST(GraphicsPresetChoice, OnlyThePresetNamesInAnyCaseNameOne) {
    using P = GraphicsPreset;
    struct Case {
        const char* text;
        std::optional<P> expected;
    } cases[] = {
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"low", P::Low},
        {"LOW", P::Low},
        {"Medium", P::Medium},
        {"high", P::High},
        {"ultra", std::nullopt},
        {"lo", std::nullopt},
        {"low ", std::nullopt},  // the whole text must be the name
        {" low", std::nullopt},
        {"lowest", std::nullopt},
        {"0", std::nullopt},     // no numbers for the presets
    };
    // A null text is the unset case and must parse to nothing; the message shows a label in its
    // place.
    for (const Case& c : cases) EXPECT_EQ(parseGraphicsPreset(c.text), c.expected) << (c.text ? c.text : "(unset)");
}

TEST(GraphicsPresetChoice, NamesMatchThePanelButtons) {
    EXPECT_STREQ(graphicsPresetName(GraphicsPreset::Low), "LOW");
    EXPECT_STREQ(graphicsPresetName(GraphicsPreset::Medium), "MEDIUM");
    EXPECT_STREQ(graphicsPresetName(GraphicsPreset::High), "HIGH");
}

TEST(GraphicsPresetChoice, FromTheEnvironmentABadValueIsToldAndIgnored) {
    const char* name = "DM_TEST_GRAPHICS_PRESET";
    struct Case {
        const char* value;  // nullptr: unset
        std::optional<GraphicsPreset> expected;
        bool complains;
    } cases[] = {
        {nullptr, std::nullopt, false},
        {"", std::nullopt, false},
        {"medium", GraphicsPreset::Medium, false},
        {"HIGH", GraphicsPreset::High, false},
        {"ultra", std::nullopt, true},
    };
    for (const Case& c : cases) {
        if (c.value)
            ::setenv(name, c.value, 1);
        else
            ::unsetenv(name);
        // Capturing starts right before the call, so the text holds only what this one read
        // printed.
        testing::internal::CaptureStderr();
        const std::optional<GraphicsPreset> got = graphicsPresetFromEnv(name);
        const std::string err = testing::internal::GetCapturedStderr();
        // A std::string must not be built from a null pointer, hence the label for the unset row.
        const std::string label = c.value ? c.value : "(unset)";
        EXPECT_EQ(got, c.expected) << label;
        // The expected message quotes ultra itself, so another complaining row would need its own
        // text.
        if (c.complains) {
            EXPECT_NE(err.find("DM_TEST_GRAPHICS_PRESET=\"ultra\" names no graphics preset"), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "") << label;
        }
    }
    ::unsetenv(name);
}

}  // namespace
