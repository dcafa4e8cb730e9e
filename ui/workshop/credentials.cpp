#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/player_name.h"
#include "core/sha256.h"
#include "ui/workshop/social_arena.h"
#include "world/whole_file.h"

// The local account: one name and the SHA-256 of its password in
// "player.json". A name the file does not know makes a new account with the
// password typed; the known name needs its password.

namespace {
// Much more than four lines of a valid account ever take.
constexpr size_t kMaxCredentialsBytes = 4096;

bool isHexHash(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Why a trimmed, non-empty name is no player name, in a line short enough
// for the login panel.
std::string nameProblem(const std::string& name) {
    if (name.size() > PLAYER_NAME_MAX) return "A name has 24 characters at most.";
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ') return "No spaces in a name.";
        if (c < 33 || c > 126) return "A name holds only ! to ~.";
    }
    return "A name cannot hold \" \\ | , : { } [ ]";
}
}  // namespace

std::string credPath() {
    const char* home = std::getenv("HOME");
    if (!home) return std::string(".") + "/player.json";
    return std::string(home) + "/.config/Brackenhold" + "/player.json";
}

std::string credentialsFileText(const std::string& name, const std::string& hash) {
    return "{\n  \"username\": \"" + name + "\",\n  \"password_hash\": \"" + hash + "\"\n}\n";
}

void SocialArena::loadCredentials() {
    std::string text;
    if (readWholeFile(credPath(), kMaxCredentialsBytes, text)) {
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        // An account is an object with both names as strings; anything else is none.
        if (doc.is_object()) {
            const auto name = doc.find("username");
            const auto hash = doc.find("password_hash");
            // A hash no password can give is no account: the next login writes a sound one.
            if (name != doc.end() && name->is_string() && !name->get<std::string>().empty() && hash != doc.end() &&
                hash->is_string() && isHexHash(hash->get<std::string>())) {
                savedUsername = name->get<std::string>();
                savedHash = hash->get<std::string>();
            }
        }
    }
    hasSavedAccount = !savedUsername.empty() && !savedHash.empty();
    if (hasSavedAccount) {
        username = savedUsername;
        password = SA_KNOWN_PASSWORD;
        usingSavedPassword = true;
    }
}

bool SocialArena::tryLogin() {
    // Only spaces are trimmed, and only for the check: the field keeps them.
    const size_t first = username.find_first_not_of(' ');
    const std::string name =
        first == std::string::npos ? std::string() : username.substr(first, username.find_last_not_of(' ') - first + 1);
    if (name.empty()) {
        status = "Username cannot be empty.";
        return false;
    }
    // Hosts refuse any other name, and the credentials file is written unescaped.
    if (!isValidPlayerName(name)) {
        status = nameProblem(name);
        return false;
    }
    if (password.empty()) {
        status = "Password cannot be empty.";
        return false;
    }
    std::string hash;
    if (usingSavedPassword && name == savedUsername) {
        hash = savedHash;
    } else if (password == SA_KNOWN_PASSWORD) {
        // The sentinel typed by hand, or left over after the name was changed.
        status = "Enter your password.";
        return false;
    } else {
        hash = sha256Hex(password);
    }
    if (hasSavedAccount && name == savedUsername && hash != savedHash) {
        status = "Incorrect password.";
        return false;
    }

    const std::string path = credPath();
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const std::string text = credentialsFileText(name, hash);
    // 0600: the hash of a password is nobody else's business.
    const WholeFileResult written = writeWholeFile(path, {text}, 0600);
    if (written.ok()) {
        savedUsername = name;
        savedHash = hash;
        hasSavedAccount = true;
    } else {
        // The login stands; the old file and the remembered account stay.
        reportWholeFileFailure("[Workshop]", path, written);
    }
    loggedInName = name;
    status.clear();
    return true;
}
