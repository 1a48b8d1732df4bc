#include "host/record/recorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/machine.h"
#include "platform/printable.h"

namespace zk {

namespace {
constexpr std::uint64_t kCentisecondNs = 10'000'000;
constexpr std::uint64_t kEndHoldNs = 1'000'000'000; // the last screen of a cut wait
} // namespace

Recorder::Recorder(const Machine& m, std::filesystem::path dir, std::uint64_t limitNs)
    : dir_(std::move(dir)), limitNs_(limitNs) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    scanOut(m, scan_);
    seenChanges_ = m.vga.changes();
    restart(m.clock.now());
}

void Recorder::restart(std::uint64_t now) {
    gif_.abandon();
    start_ = now;
    held_.set(scan_, now);
    hasPending_ = false;
    changed_ = false;
    canvasRows_ = 0;
    error_.clear();
}

bool Recorder::due(std::uint64_t now) const {
    return now >= held_.at + kFrameNs && now <= start_ + limitNs_;
}

void Recorder::lookIfChanged(const Machine& m) {
    if (!m.vga.changedSince(seenChanges_)) return;
    scanOut(m, scan_);
    offer(scan_, m.clock.now());
}

void Recorder::poll(const Machine& m) {
    if (due(m.clock.now())) lookIfChanged(m);
}

void Recorder::beforeJump(const Machine& m) {
    if (m.clock.now() <= start_ + limitNs_) lookIfChanged(m);
}

void Recorder::offer(ScreenImage& image, std::uint64_t now) {
    if (hasPending_ && now >= pending_.at) promotePending();
    if ((hasPending_ ? pending_ : held_).shows(image)) return;
    changed_ = true;
    if (!hasPending_ && now >= held_.at + kFrameNs) {
        commitHeld(now);
        held_.take(image, now);
    } else {
        // Too soon after the last frame: shown from the earliest time allowed, unless a later
        // picture replaces it before then.
        pending_.take(image, held_.at + kFrameNs);
        hasPending_ = true;
    }
}

void Recorder::promotePending() {
    commitHeld(pending_.at);
    std::swap(held_, pending_);
    hasPending_ = false;
}

void Recorder::commitHeld(std::uint64_t until) {
    if (!error_.empty()) return;
    if (!gif_.isOpen() &&
        !gif_.open(dir_, RecordedFrame::kWidth, RecordedFrame::kRows, held_.palette, error_))
        return;
    GifWriter::Rect rect{0, 0, RecordedFrame::kWidth, held_.rows};
    if (canvasRows_ >= held_.rows) {
        rect = changedPixels(canvas_, held_, canvasRows_, rectPixels_);
        if (rect.width == 0) { // nothing looks different: a frame all the same, for its time
            rect = {0, 0, 1, 1};
            rectPixels_.assign(1, GifWriter::kKeep);
        }
    } else {
        rectPixels_.assign(held_.pixels.begin(), held_.pixels.begin() + rect.width * rect.height);
    }
    // Delays in hundredths are differences of times rounded down from the wait's start, so
    // they add up to its length; the last frame of a wait may be shown for less than that.
    const auto centis = [this](std::uint64_t t) { return int((t - start_) / kCentisecondNs); };
    const int delay = std::max(1, centis(until) - centis(held_.at));
    if (!gif_.addFrame(rectPixels_, rect, held_.palette, delay, error_)) return;
    // The held frame is replaced after every commit, so it can give the canvas its pixels.
    canvasRows_ = std::max(canvasRows_, held_.rows);
    std::swap(canvas_, held_);
}

bool Recorder::endWait(const Machine& m, const std::string& name, const std::string& comment,
                       std::string& message) {
    message.clear();
    scanOut(m, scan_);
    const std::uint64_t now = m.clock.now();
    const std::uint64_t cut = start_ + limitNs_;
    const bool cutShort = now > cut;
    if (hasPending_ && pending_.at <= std::min(now, cut)) promotePending();
    hasPending_ = false;
    if (!held_.shows(scan_)) {
        changed_ = true;
        if (cutShort) {
            commitHeld(cut);
            held_.set(scan_, cut);
            commitHeld(cut + kEndHoldNs);
        } else if (now >= held_.at + kFrameNs) {
            commitHeld(now);
            held_.set(scan_, now);
            commitHeld(now);
        } else {
            held_.set(scan_, held_.at); // replaces a frame shown for less than kFrameNs
            commitHeld(now);
        }
    } else if (changed_) {
        commitHeld(std::min(now, cut));
    }
    const std::filesystem::path gif = dir_ / (name + ".gif");
    if (changed_ && error_.empty()) gif_.close(gif, canvasRows_, error_, comment);
    bool ok = error_.empty();
    if (!ok) {
        message =
            printable(gif.string()) + ": " + error_; // the writer's errors give the reason only
    } else if (changed_ && cutShort) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "%s.gif: the wait lasted %.1f s; recorded its first %.0f s and its end",
                      name.c_str(), double(now - start_) / 1e9, double(limitNs_) / 1e9);
        message = text;
    }
    restart(now);
    return ok;
}

} // namespace zk
