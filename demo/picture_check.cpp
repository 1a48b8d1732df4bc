/*
 * Finds the picture file through Dos and tries to read its first byte; getting one means no
 * warning, and otherwise the message tells an empty, an unreadable and an absent file apart.
 */
#include "demo/picture_check.h"

#include <cstdio>
#include <filesystem>

#include "demo/state.h"
#include "platform/dos.h"

namespace zk {

std::optional<std::string> missingPictureWarning(const Dos& dos) {
    const std::string name = std::string(kPictureName) + ".VGX";
    std::string why;
    if (auto path = dos.find(name)) {
        std::FILE* f = std::fopen(path->c_str(), "rb");
        if (f) {
            // A file of zero bytes opens without error, so opening alone would not reveal it.
            const bool empty = std::fgetc(f) == EOF;
            std::fclose(f);
            if (!empty) return std::nullopt;
            why = path->string() + " is empty";
        } else {
            why = "cannot read " + path->string();
        }
    } else {
        why = "no " + name + " in";
        for (const auto& dir : dos.dataDirs()) why += " " + dir.string();
    }
    return "warning: " + why + "; the picture scenes will show no picture";
}

} // namespace zk
