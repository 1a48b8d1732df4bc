#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace zk {

// The files of one data directory by DOS name: the exact name first, else any name that
// differs only in case (the first the directory lists). Matching without regard to case lists
// the directory; the listing is kept until the directory's time stamp changes.
class DosDirectory {
  public:
    explicit DosDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {}

    const std::filesystem::path& path() const { return dir_; }
    // The regular file `name` stands for, if there is one.
    std::optional<std::filesystem::path> find(const std::string& name);

  private:
    using Clock = std::filesystem::file_time_type::clock;
    struct Listing {
        std::filesystem::file_time_type written;
        // Taken so long after the directory last changed that any later change shows as a new
        // time stamp, however coarse the file system's: then it answers on its own.
        bool settled = false;
        std::unordered_map<std::string, std::filesystem::path> byName, byFoldedName;
    };
    // Coarser than any file system's time stamps (two seconds on the oldest).
    static constexpr std::chrono::seconds kSettled{3};

    void list(std::filesystem::file_time_type written);
    std::optional<std::filesystem::path> fromListing(const std::string& name,
                                                     const std::string& folded) const;

    std::filesystem::path dir_;
    std::optional<Listing> listing_;
};

} // namespace zk
