/*
 * Builds the request body for one generate exchange and reads the server's answers. Parsing runs
 * without exceptions, and every lookup checks the type first, so a malformed answer ends as an
 * empty string or false and callers need no try block. The functions share no state.
 */
#include "story/generate_json.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

std::string buildGenerateBody(const std::string& model, const std::string& prompt, float temperature,
                              int numPredict) {
    // The float's six significant digits, read back as a double, print as
    // the short decimal the setting was written as.
    char digits[32];
    // A plain cast of 0.8f would print as 0.800000011920929; going through the text "0.8" and back
    // gives the double that prints as 0.8.
    std::snprintf(digits, sizeof digits, "%.6g", static_cast<double>(temperature));
    // The ordered variant writes keys in insertion order; the default json type would sort them.
    nlohmann::ordered_json body;
    body["model"] = model;
    body["prompt"] = prompt;
    body["stream"] = false;
    body["options"]["temperature"] = std::strtod(digits, nullptr);
    body["options"]["num_predict"] = numPredict;
    // Bytes that are not UTF-8 become U+FFFD instead of failing the request.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string generateReplyText(const std::string& body) {
    if (body.empty()) return std::string();
    // The false argument turns a syntax error into a discarded value instead of a throw.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return std::string();
    const auto it = reply.find("response");
    if (it == reply.end() || !it->is_string()) return std::string();
    const std::string& text = it->get_ref<const std::string&>();
    const char* blanks = " \n\r\t";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return text;  // blanks only: kept, not emptied
    const size_t last = text.find_last_not_of(blanks);
    // For "  hi\n" first is 2 and last is 3, so two characters are copied.
    return text.substr(first, last - first + 1);
}

bool modelListWellFormed(const std::string& body) {
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) return false;
    const auto models = reply.find("models");
    if (models == reply.end() || !models->is_array()) return false;
    for (const nlohmann::json& m : *models) {
        if (!m.is_object()) return false;
        const auto name = m.find("name");
        if (name == m.end() || !name->is_string()) return false;
    }
    return true;
}
