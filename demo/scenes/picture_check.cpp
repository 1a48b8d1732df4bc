/*
 * Tests the picture file the way a reader would meet it: look it up, open it, fetch a byte. Each
 * failure leaves its own reason in `why`, and the one ending is added at the bottom.
 */
#include "demo/scenes/picture_check.h"

#include <cstdio>
#include <filesystem>

#include "demo/scenes/state.h"
#include "platform/dos.h"

namespace zk {

std::optional<std::string> missingPictureWarning(const Dos& dos) {
    const std::string name = std::string(kPictureName) + ".VGX";
    std::string why;
    if (auto path = dos.find(name)) {
        std::FILE* f = std::fopen(path->c_str(), "rb");
        if (f) {
            // Only one byte is needed to tell an empty file; its format is not examined. The file
            // is closed before the result is used, so both outcomes release it.
            const bool empty = std::fgetc(f) == EOF;
            std::fclose(f);
            if (!empty) return std::nullopt;
            why = path->string();
            why += " is empty";
        } else {
            why = "cannot read ";
            why += path->string();
        }
    } else {
        why.append("no ").append(name).append(" in");
        for (const auto& dir : dos.dataDirs()) why.append(" ").append(dir.string());
    }
    // Appended, not added: GCC 12 at -O3 warns falsely (-Wrestrict) on literal + string.
    std::string warning = "warning: ";
    warning.append(why).append("; the picture scenes will show no picture");
    return warning;
}

} // namespace zk
