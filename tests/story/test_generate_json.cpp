/*
 * Checks the text handling on both sides of a generate request, with no client or server running.
 * buildGenerateBody turns model, prompt and options into the JSON to send, and is compared both as
 * exact text and by parsing it back. generateReplyText takes the reply out of a returned body, and
 * runs through a table of good, odd and broken ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "story/generate_json.h"

namespace {

TEST(GenerateJson, BodyKeysOrderAndValues) {
    EXPECT_EQ(buildGenerateBody("tinyllama", "hi", 0.8f, 256),
              R"({"model":"tinyllama","prompt":"hi","stream":false,"options":{"temperature":0.8,"num_predict":256}})");
    // A model name is escaped like the prompt; odd temperatures keep their short decimal.
    EXPECT_EQ(buildGenerateBody("my \"model\"", "", 0.35f, 12),
              R"({"model":"my \"model\"","prompt":"","stream":false,"options":{"temperature":0.35,"num_predict":12}})");
}

TEST(GenerateJson, EveryPromptByteArrivesAsValidJson) {
    const std::string prompts[] = {
        "say \"hi\"",
        "C:\\saves\\world \\n not a newline",
        "tab\there",
        "line one\nline two\r\nline three",
        std::string("form\ffeed and bell\a and escape\x1b and unit\x1f and nul-free\x01"),
        "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xa3 \xe2\x99\xaa",
        "<tag> & </tag>",
    };
    for (const std::string& p : prompts) {
        SCOPED_TRACE(p);
        const std::string body = buildGenerateBody("m", p, 0.8f, 256);
        // With exceptions switched off, malformed JSON gives a discarded value, so the assert can
        // print the body.
        const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << body;
        EXPECT_EQ(j.at("prompt").get<std::string>(), p);
        // JSON allows no raw byte below 0x20 inside a string. The cast matters where char is
        // signed: 0xc3 would be -61 and count as a control byte.
        for (char c : body) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << "raw control byte in the body";
    }
}

TEST(GenerateJson, ReplyTextTable) {
    struct Row {
        const char* body;
        std::string text;
    };
    // An error object, a wrong type and cut-off JSON all give the same empty text as an empty
    // response, so the text alone can't tell them apart.
    const Row rows[] = {
        {R"({"response":"He said \"hi\"\nthen left","done":true})", "He said \"hi\"\nthen left"},
        {R"({"response":"a\\nb"})", "a\\nb"},  // an escaped backslash, then n
        {R"({"response":"caf\u00e9 \ud83c\udfa3"})", "caf\xc3\xa9 \xf0\x9f\x8e\xa3"},
        {R"({"response":"\u003cb\u003e\t\/x"})", "<b>\t/x"},
        {R"({"response":"  padded\r\n\t"})", "padded"},
        {R"({"response":"   \n\t "})", "   \n\t "},  // blanks only: kept
        {R"({"response":""})", ""},
        {R"({"model":"tinyllama","done":true})", ""},
        {R"({"error":"model 'tinyllama' not found"})", ""},
        {R"({"response":42})", ""},
        {"<html><body>500 Internal Server Error</body></html>", ""},
        {"Hello there", ""},
        {R"({"response":"Hel)", ""},
        {R"(["response"])", ""},
        {"", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(generateReplyText(r.body), r.text) << r.body;
}

}  // namespace
