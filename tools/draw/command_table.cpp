/*
 * Builds the single command table by letting each subsystem add its commands in turn, and lists
 * its names.
 */
#include "tools/draw/commands.h"

namespace zk::draw {

CommandTable allCommands() {
    CommandTable table;
    const std::pair<std::string_view, void (*)(CommandTable&)> families[] = {
        {"statements", registerPlatformCommands},
        {"engine", registerEngineCommands},
        {"picture and palette", registerPictureCommands},
        {"effect fonts", registerEffectsCommands},
        {"text window", registerTextwinCommands}};
    for (const auto& [family, add] : families) {
        add(table);
        for (auto& entry : table)
            if (entry.second.family.empty()) entry.second.family = family;
    }
    return table;
}

// The views point into the table's keys and are valid only while it lives.
std::vector<std::string_view> commandNames(const CommandTable& table) {
    std::vector<std::string_view> names;
    for (const auto& entry : table) names.push_back(entry.first);
    return names;
}

} // namespace zk::draw
