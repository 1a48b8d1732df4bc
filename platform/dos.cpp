#include "platform/dos.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace zk {

namespace {
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

Dos::Dos(Clock& clock, Memory& memory, std::vector<std::filesystem::path> dataDirs,
         std::size_t writableDirs)
    : clock_(clock), memory_(memory), dirs_(std::move(dataDirs)), writableDirs_(writableDirs),
      buffers_(kMaxHandles), files_(kMaxHandles) {}

bool Dos::isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string::npos) return false;
    // A control character (a NUL above all) would name a different host file than it says.
    return name.find_first_of("/\\:") == std::string::npos &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::optional<Dos::Found> Dos::locate(const std::string& name) const {
    if (!isPlainName(name)) return std::nullopt;
    for (std::size_t i = 0; i < dirs_.size(); ++i) {
        const auto& dir = dirs_[i];
        const bool writable = i < writableDirs_;
        std::error_code ec;
        auto exact = dir / name;
        if (std::filesystem::is_regular_file(exact, ec)) return Found{exact, writable};
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (sameName(it->path().filename().string(), name) && it->is_regular_file(ec))
                return Found{it->path(), writable};
        }
    }
    return std::nullopt;
}

std::string Dos::whyNotFound(const std::string& name) const {
    if (!isPlainName(name)) return "only a plain name in the data directories opens a file";
    if (dirs_.empty()) return "no data directory to look in";
    std::string why = "looked in";
    for (std::size_t i = 0; i < dirs_.size(); ++i) why += (i ? ", " : " ") + dirs_[i].string();
    return why;
}

std::optional<std::filesystem::path> Dos::find(const std::string& name) const {
    if (auto found = locate(name)) return found->path;
    return std::nullopt;
}

std::string Dos::nameOf(std::uint16_t h) const {
    return handle(h) ? files_[h].name : std::string();
}

std::string Dos::readName(std::uint16_t seg, std::uint16_t off) const {
    std::string name;
    for (int i = 0; i < 128; ++i) {
        std::uint8_t c = memory_.read8(seg, std::uint16_t(off + i));
        if (c == 0) break;
        name.push_back(char(c));
    }
    return name;
}

std::FILE* Dos::handle(std::uint16_t h) const {
    if (h < kFirstHandle || h >= files_.size()) return nullptr;
    return files_[h].file.get();
}

int Dos::addHandle(File file, std::string name, bool writable) {
    for (int h = kFirstHandle; h < kMaxHandles; ++h) {
        Open& slot = files_[std::size_t(h)];
        if (!slot.file) {
            std::vector<char>& buffer = buffers_[std::size_t(h)];
            buffer.resize(kStreamBuffer);
            std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
            slot = {std::move(file), std::move(name), writable};
            return h;
        }
    }
    return -1;
}

void Dos::fail(Regs& r, std::uint16_t code) const {
    r.ax = code;
    r.carry = true;
}

void Dos::int21(Regs& r) {
    clock_.advance(clock_.cost().statement);
    r.carry = false;
    switch (r.ah()) {
    case 0x3C: { // create or truncate
        std::string name = readName(r.ds, r.dx);
        if (!isPlainName(name) || dirs_.empty()) return fail(r, kAccessDenied);
        const auto found = locate(name);
        // Installed data is never emptied, nor a new file made among it.
        if (found ? !found->writable : writableDirs_ == 0) return fail(r, kAccessDenied);
        const auto path = found ? found->path : dirs_.front() / name;
        File f(std::fopen(path.string().c_str(), "w+b"));
        if (!f) return fail(r, kAccessDenied);
        int h = addHandle(std::move(f), std::move(name), true);
        if (h < 0) return fail(r, kTooManyFiles);
        r.ax = std::uint16_t(h);
        return;
    }
    case 0x3D: { // open existing
        std::string name = readName(r.ds, r.dx);
        const auto found = locate(name);
        if (!found) return fail(r, kFileNotFound);
        const std::uint8_t access = r.al() & 3;
        const bool wantsWrite = access != 0;
        File f;
        if (wantsWrite && found->writable) f.reset(std::fopen(found->path.string().c_str(), "r+b"));
        const bool writable = f != nullptr;
        // A file the user may not change (installed data, or no write permission) opens for
        // reading, which is all a picture load needs; its writes are refused.
        if (!f && access != 1) f.reset(std::fopen(found->path.string().c_str(), "rb"));
        if (!f) return fail(r, kAccessDenied);
        int h = addHandle(std::move(f), std::move(name), writable);
        if (h < 0) return fail(r, kTooManyFiles);
        r.ax = std::uint16_t(h);
        return;
    }
    case 0x3E: {
        if (!handle(r.bx)) return fail(r, kBadHandle);
        files_[r.bx] = Open{};
        return;
    }
    case 0x3F: {
        std::FILE* f = handle(r.bx);
        if (!f) return fail(r, kBadHandle);
        // Straight into plain RAM, as copyIn would have put the bytes read there.
        if (const auto direct = memory_.plainRam(r.ds, r.dx, r.cx); r.cx > 0 && !direct.empty()) {
            const std::size_t n = std::fread(direct.data(), 1, direct.size(), f);
            memory_.chargePlainMove(std::uint32_t(n));
            r.ax = std::uint16_t(n);
            return;
        }
        std::vector<std::uint8_t> buf(r.cx);
        std::size_t n = std::fread(buf.data(), 1, buf.size(), f);
        memory_.copyIn(r.ds, r.dx, std::span(buf).first(n));
        r.ax = std::uint16_t(n);
        return;
    }
    case 0x40: {
        std::FILE* f = handle(r.bx);
        if (!f) return fail(r, kBadHandle);
        if (!files_[r.bx].writable) return fail(r, kAccessDenied);
        std::vector<std::uint8_t> buf(r.cx);
        memory_.copyOut(r.ds, r.dx, buf);
        std::size_t n = std::fwrite(buf.data(), 1, buf.size(), f);
        std::fflush(f);
        r.ax = std::uint16_t(n);
        return;
    }
    case 0x42: {
        std::FILE* f = handle(r.bx);
        if (!f) return fail(r, kBadHandle);
        int origin = r.al() == 0 ? SEEK_SET : r.al() == 1 ? SEEK_CUR : r.al() == 2 ? SEEK_END : -1;
        if (origin < 0) return fail(r, kBadFunction);
        long delta = long(std::int32_t((std::uint32_t(r.cx) << 16) | r.dx));
        if (std::fseek(f, delta, origin) != 0) return fail(r, kBadFunction);
        long pos = std::ftell(f);
        r.ax = std::uint16_t(pos);
        r.dx = std::uint16_t(std::uint32_t(pos) >> 16);
        return;
    }
    default:
        return fail(r, kBadFunction);
    }
}

} // namespace zk
