#include "platform/dos.h"

#include <algorithm>
#include <system_error>

namespace zk {

Dos::Dos(Clock& clock, Memory& memory, std::vector<std::filesystem::path> dataDirs,
         std::size_t writableDirs)
    : clock_(clock), memory_(memory), dirs_(std::move(dataDirs)), writableDirs_(writableDirs),
      directories_(dirs_.begin(), dirs_.end()), files_(kMaxHandles) {}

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
        if (auto path = directories_[i].find(name)) return Found{*path, i < writableDirs_};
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
    return isOpen(h) ? files_[h].name : std::string();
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

bool Dos::isOpen(std::uint16_t h) const {
    return h >= kFirstHandle && h < files_.size() && files_[h].file.isOpen();
}

DosFile* Dos::handle(std::uint16_t h) {
    return isOpen(h) ? &files_[h].file : nullptr;
}

int Dos::freeHandle() const {
    for (int h = kFirstHandle; h < kMaxHandles; ++h)
        if (!files_[std::size_t(h)].file.isOpen()) return h;
    return -1;
}

void Dos::opened(Regs& r, int h, std::string name, bool writable) {
    if (h < 0) return fail(r, kTooManyFiles);
    files_[std::size_t(h)].name = std::move(name);
    files_[std::size_t(h)].writable = writable;
    r.ax = std::uint16_t(h);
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
        const int h = freeHandle();
        DosFile spare;
        DosFile& f = h >= 0 ? files_[std::size_t(h)].file : spare;
        if (!f.open(path, "w+b")) return fail(r, kAccessDenied);
        return opened(r, h, std::move(name), true);
    }
    case 0x3D: { // open existing
        std::string name = readName(r.ds, r.dx);
        const auto found = locate(name);
        if (!found) return fail(r, kFileNotFound);
        const std::uint8_t access = r.al() & 3;
        const bool wantsWrite = access != 0;
        const int h = freeHandle();
        DosFile spare;
        DosFile& f = h >= 0 ? files_[std::size_t(h)].file : spare;
        const bool writable = wantsWrite && found->writable && f.open(found->path, "r+b");
        // A file the user may not change (installed data, or no write permission) opens for
        // reading, which is all a picture load needs; its writes are refused.
        if (!writable && (access == 1 || !f.open(found->path, "rb"))) return fail(r, kAccessDenied);
        return opened(r, h, std::move(name), writable);
    }
    case 0x3E: {
        DosFile* f = handle(r.bx);
        if (!f) return fail(r, kBadHandle);
        f->close();
        files_[r.bx].name.clear();
        files_[r.bx].writable = false;
        return;
    }
    case 0x3F: {
        DosFile* f = handle(r.bx);
        if (!f) return fail(r, kBadHandle);
        // Straight into plain RAM, as copyIn would have put the bytes read there.
        if (const auto direct = memory_.plainRam(r.ds, r.dx, r.cx); r.cx > 0 && !direct.empty()) {
            const std::size_t n = f->read(direct);
            memory_.chargePlainMove(std::uint32_t(n));
            r.ax = std::uint16_t(n);
            return;
        }
        std::vector<std::uint8_t> buf(r.cx);
        const std::size_t n = f->read(buf);
        memory_.copyIn(r.ds, r.dx, std::span(buf).first(n));
        r.ax = std::uint16_t(n);
        return;
    }
    case 0x40: {
        DosFile* f = handle(r.bx);
        if (!f) return fail(r, kBadHandle);
        if (!files_[r.bx].writable) return fail(r, kAccessDenied);
        std::vector<std::uint8_t> buf(r.cx);
        memory_.copyOut(r.ds, r.dx, buf);
        r.ax = std::uint16_t(f->write(buf));
        return;
    }
    case 0x42: {
        DosFile* f = handle(r.bx);
        if (!f) return fail(r, kBadHandle);
        if (r.al() > 2) return fail(r, kBadFunction);
        const auto from = DosFile::Origin(r.al());
        const auto delta = std::int64_t(std::int32_t((std::uint32_t(r.cx) << 16) | r.dx));
        const auto pos = f->seek(from, delta);
        if (!pos) return fail(r, kBadFunction);
        r.ax = std::uint16_t(*pos);
        r.dx = std::uint16_t(std::uint64_t(*pos) >> 16);
        return;
    }
    default:
        return fail(r, kBadFunction);
    }
}

} // namespace zk
