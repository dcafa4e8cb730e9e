#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

// The records a Computer Block keeps: its files, its inbox, the signal mail
// its wires delivered and its own 27-slot inventory.

struct ComputerFile {
    std::string name;
    std::string content;
    int64_t created = 0;   // wall-clock ms since the epoch
    int64_t modified = 0;
};

struct InboxMessage {
    std::string id;  // "ftp-" + ms for file transfers
    std::string from;
    std::string subject;
    std::string body;
    int64_t time = 0;
    bool read = false;
};

// One signal that reached the computer through its wires.
struct MailPacket {
    std::string text;
    int64_t time = 0;
};

struct ComputerData {
    struct InventorySlot {
        uint16_t block = 0;
        int32_t count = 0;
    };
    glm::ivec3 pos{0};
    std::string ip;   // empty until a network gives it one
    std::string mac;  // set once, by the first rebuild that finds it on a network
    int32_t networkId = 0;
    std::string password;
    bool gatewayEnabled = false;
    std::unordered_set<std::string> authSessions;
    std::vector<MailPacket> mail;
    std::array<InventorySlot, 27> inventory{};
    std::unordered_map<std::string, ComputerFile> files;
    std::vector<InboxMessage> inbox;
};

// An archive block beside a computer.
struct ZipFolderData {
    glm::ivec3 pos{0};
    std::string name;  // "zipfolder_" + x + "_" + y + "_" + z
    std::unordered_map<std::string, ComputerFile> files;
    int64_t created = 0;
};
