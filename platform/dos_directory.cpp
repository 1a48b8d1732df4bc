#include "platform/dos_directory.h"

#include <cctype>
#include <system_error>

namespace zk {

namespace {
std::string lowerCase(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
} // namespace

void DosDirectory::list(std::filesystem::file_time_type written) {
    listing_ = Listing{written, Clock::now() - written > kSettled, {}, {}};
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code type;
        if (!it->is_regular_file(type)) continue;
        const std::string name = it->path().filename().string();
        listing_->byName.try_emplace(name, it->path());
        listing_->byFoldedName.try_emplace(lowerCase(name), it->path());
    }
}

std::optional<std::filesystem::path> DosDirectory::fromListing(const std::string& name,
                                                               const std::string& folded) const {
    if (const auto hit = listing_->byName.find(name); hit != listing_->byName.end())
        return hit->second;
    if (const auto hit = listing_->byFoldedName.find(folded); hit != listing_->byFoldedName.end())
        return hit->second;
    return std::nullopt;
}

std::optional<std::filesystem::path> DosDirectory::find(const std::string& name) {
    const std::string folded = lowerCase(name);
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(dir_, ec);
    bool fresh = false;
    // A listing taken soon after a change is taken again once it would count as settled.
    if (!ec && (!listing_ || listing_->written != written ||
                (!listing_->settled && Clock::now() - written > kSettled))) {
        list(written);
        fresh = true;
    }
    if (!ec && listing_->settled) return fromListing(name, folded);

    std::error_code type;
    if (auto exact = dir_ / name; std::filesystem::is_regular_file(exact, type)) return exact;
    if (ec) return std::nullopt;
    auto lookUp = [&]() -> std::optional<std::filesystem::path> {
        std::error_code gone;
        const auto hit = listing_->byFoldedName.find(folded);
        if (hit == listing_->byFoldedName.end() ||
            !std::filesystem::is_regular_file(hit->second, gone))
            return std::nullopt;
        return hit->second;
    };
    // An unsettled time stamp may not have moved for the latest change, so a listing that
    // lacks the name, or names a file no longer there, is taken afresh too.
    if (auto path = lookUp(); path || fresh) return path;
    list(written);
    return lookUp();
}

} // namespace zk
