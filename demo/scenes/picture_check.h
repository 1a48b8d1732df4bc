#pragma once
#include <optional>
#include <string>

namespace zk {

class Dos;

// The picture file is loaded by a routine that says nothing when it cannot open it, so the
// start-up says it once: a warning naming the file and where it was looked for, or nothing
// when the file can be read.
std::optional<std::string> missingPictureWarning(const Dos& dos);

} // namespace zk
