// zelkor-clip: the README's recordings, cut and joined from the GIFs --record writes.
#include <string>

#include "cli/args.h"
#include "clip/clip.h"

namespace {

constexpr char kUsage[] = R"(Usage:
  zelkor-clip [--not SHOT.png]... -o OUT.gif IN.gif [IN.gif...]

Joins recordings that zelkor-demo --record wrote (GIFs, in order) into one that starts on
the first frame in which the screen animates: frames at the start where the page is only
being built on its background are left out. The last frame is the last recording's.
  --not SHOT.png       a screen no frame may show, e.g. the shot of the key before the
                       first recording: a frame shows it when on half the pixels or more
                       where it looks different from the clip's last frame, the frame
                       looks like it (any number of --not)
  -o, --out FILE       the GIF to write

-o is also --out; -h or --help shows this, --version the version.
Exit status: 0 done, 1 failure (also: a frame shows a --not screen), 2 bad arguments.
)";

} // namespace

// Parses the whole command line into one ClipRequest before any joining starts. The failures
// thrown in the lambda are left to run(), which the lambda returns to.
int main(int argc, char** argv) {
    return zk::cli::run("zelkor-clip", kUsage, argc, argv, [](zk::cli::Args& args) {
        zk::clip::ClipRequest request;
        while (!args.done()) {
            const std::string a = args.next("argument");
            if (a == "--not") {
                const std::string shot = args.value(a);
                std::string error;
                // The shot is decoded during parsing, so an unreadable one stops the run before a
                // clip is made, and before a missing -o is noticed.
                auto image = zk::img::readPng(shot, error);
                if (!image) throw zk::cli::Failure(error);
                request.foreign.push_back(std::move(*image));
            } else if (zk::cli::isOutputOption(a)) {
                // A repeated -o replaces the name given before it, unlike --not, which adds up.
                request.out = args.value(a);
            } else if (a.starts_with("-")) {
                // Tested after the known options, so whatever else begins with a dash ends here; a
                // recording whose name starts with one needs a path in front, such as ./-a.gif.
                throw zk::cli::UnknownOption(a);
            } else {
                // Command-line order is kept, and it is the order in which the recordings are
                // joined.
                request.recordings.emplace_back(a);
            }
        }
        if (request.out.empty() || request.recordings.empty())
            throw zk::cli::UsageError("needs -o OUT.gif and one recording or more");
        std::string error;
        if (!zk::clip::makeClip(request, error)) throw zk::cli::Failure(error);
        return zk::cli::kExitOk;
    });
}
