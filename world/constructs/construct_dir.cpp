/*
 * Finds and creates the folder for construct files and lists the ".vcs" entries in it. Listing
 * asks constructDir for the path, so it creates the folder and logs as well.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "world/constructs/construct_loader.h"
#include "world/dir_listing.h"

std::string ConstructLoader::constructDir() {
    // An empty HOME counts as none: it would put the folder at the file system's root.
    const char* home = std::getenv("HOME");
    const std::string dir =
        home && *home ? std::string(home) + "/.config/Brackenhold/constructs" : std::string("constructs");
    std::cerr << ("ConstructLoader::constructDir() returning: " + dir + "\n");
    std::error_code ec;
    const bool created = std::filesystem::create_directories(dir, ec);
    // A folder that already exists gives false without an error and prints nothing; after a
    // failure the path is still returned.
    if (ec)
        std::cerr << ("ERROR creating directory " + dir + ": " + ec.message() + "\n");
    else if (created)
        std::cerr << ("Created directory: " + dir + "\n");
    return dir;
}

std::vector<std::string> ConstructLoader::listAll() { return listWithExtension(constructDir(), ".vcs", true); }
