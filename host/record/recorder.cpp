#include "host/record/recorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/machine.h"
#include "platform/printable.h"

namespace zk {

namespace {
constexpr std::uint64_t kEndHoldNs = 1'000'000'000; // the last screen of a cut wait
} // namespace

Recorder::Recorder(const Machine& m, std::filesystem::path dir, Options options)
    : dir_(std::move(dir)), options_(options), file_(makeRecordingFile(options.format, dir_)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    snapshot(m, seen_);
    seenChanges_ = m.vga.changes();
    restart(m.clock.now());
}

void Recorder::restart(std::uint64_t now) {
    file_->abandon();
    start_ = now;
    held_.take(seen_, now); // the next look takes afresh
    hasPending_ = false;
    started_ = false;
    changing_ = false;
    lastLook_ = now;
    lastDelay_ = kFrameNs;
    error_.clear();
}

void Recorder::look(const Machine& m, std::uint64_t at, bool waited) {
    lastLook_ = std::max(lastLook_, at);
    changing_ = false;
    if (at > start_ + options_.limitNs || !m.vga.changedSince(seenChanges_)) return;
    snapshot(m, seen_);
    offer(seen_, at, waited);
}

void Recorder::poll(const Machine& m) {
    const std::uint64_t now = m.clock.now();
    // Drawing began after the look before, so a short stroke after a long still stretch is
    // not caught half done.
    if (!changing_ && m.vga.changes() != seenChanges_) {
        changing_ = true;
        changingSince_ = lastLook_;
    }
    lastLook_ = now;
    if (changing_ && now >= changingSince_ + kLongestGapNs) look(m, now, false);
}

void Recorder::frame(const Machine& m, std::uint64_t at) {
    look(m, at, true);
}

void Recorder::offer(ScreenSnapshot& screen, std::uint64_t at, bool waited) {
    if (!started_) {
        if (held_.shows(screen)) return;
        held_.take(screen, at);
        heldCaught_ = !waited;
        started_ = true;
        first_ = at;
        return;
    }
    if (hasPending_ && at >= pending_.at) promotePending();
    if (hasPending_ && waited) {
        // Whatever it shows, a screen where the program waits is the one to show from
        // pending_.at, and no longer one caught half drawn: no need to compare.
        pending_.take(screen, pending_.at);
        pendingCaught_ = false;
        return;
    }
    Shown& latest = hasPending_ ? pending_ : held_;
    bool& caught = hasPending_ ? pendingCaught_ : heldCaught_;
    if (latest.shows(screen)) {
        caught = caught && !waited;
        return;
    }
    if (waited && caught && at < latest.at + kLongestGapNs) {
        // What the drawing caught half done was heading for: shown in its place.
        latest.take(screen, latest.at);
        caught = false;
        return;
    }
    if (!hasPending_ && at >= held_.at + kFrameNs) {
        commitHeld(at);
        held_.take(screen, at);
        heldCaught_ = !waited;
    } else {
        // Too soon after the last frame: shown from the earliest time allowed, unless a later
        // picture replaces it before then.
        pending_.take(screen, held_.at + kFrameNs);
        pendingCaught_ = !waited;
        hasPending_ = true;
    }
}

void Recorder::promotePending() {
    commitHeld(pending_.at);
    std::swap(held_, pending_);
    heldCaught_ = pendingCaught_;
    hasPending_ = false;
}

void Recorder::commitHeld(std::uint64_t until) {
    if (!error_.empty()) return;
    lastDelay_ = until - held_.at;
    scanner_.scan(held_.screen, held_.at, written_);
    file_->add(written_, held_.at - first_, until - first_, error_);
}

bool Recorder::endWait(const Machine& m, const std::string& name, const std::string& comment,
                       std::string& message) {
    message.clear();
    snapshot(m, seen_);
    const std::uint64_t now = m.clock.now();
    const std::uint64_t cut = start_ + options_.limitNs;
    const bool cutShort = now > cut;
    const std::uint64_t end = std::min(now, cut);
    if (hasPending_ && pending_.at <= end) promotePending();
    hasPending_ = false;
    if (!started_ && held_.shows(seen_)) { // nothing to see
        restart(now);
        return true;
    }
    if (!started_) {
        held_.screen = seen_;
        held_.at = end;
        first_ = end;
    } else if (!held_.shows(seen_)) {
        if (cutShort || now >= held_.at + kFrameNs) {
            commitHeld(end);
            held_.screen = seen_;
            held_.at = end;
        } else {
            held_.screen = seen_; // replaces a frame shown for less than kFrameNs
        }
    }
    // The screen at the key is the last frame: shown until the key, and at least as long as
    // the frame before it, so that a loop keeps its pace.
    std::uint64_t until = cutShort ? cut + kEndHoldNs : now;
    until = std::max(until, held_.at + std::max(kFrameNs, lastDelay_));
    commitHeld(until);
    const std::filesystem::path path = dir_ / (name + recordingExtension(options_.format));
    if (error_.empty()) file_->finish(path, comment, error_);
    const bool ok = error_.empty();
    if (!ok) {
        message = printable(path.string()) + ": " + error_; // the file's errors give the reason
    } else if (cutShort) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "%s: the wait lasted %.1f s; recorded its first %.0f s and its end",
                      path.filename().string().c_str(), double(now - start_) / 1e9,
                      double(options_.limitNs) / 1e9);
        message = text;
    }
    restart(now);
    return ok;
}

} // namespace zk
