#include "host/common/timeline.h"

#include <algorithm>

#include "platform/machine.h"

namespace zk {

Timeline::Timeline(ScriptOptions options) : input_(std::move(options), journal_) {}

void Timeline::attach(Machine& m) {
    // The journal is made again as the replay types its keys.
    journal_ = Journal{};
    input_.restart(replay_);
    input_.setQuiet(seeking() || showFrom_);
    m.addWatcher(&journal_);
    if (trace_) m.addWatcher(&*trace_);
}

void Timeline::detach(Machine& m) {
    m.removeWatcher(&journal_);
    if (trace_) m.removeWatcher(&*trace_);
}

bool Timeline::showsFrame(const Machine& m) const {
    const std::vector<std::uint64_t>& frames = journal_.frames();
    if (frames.empty()) return true;
    // Host turns come apart, so a frame may have come between the moment and the landing.
    if (landing_ && frames.back() > landing_->moment) return false;
    return m.vga.changes() == journal_.lastFrameChanges();
}

void Timeline::check(Machine& m) {
    const std::uint64_t now = m.clock.now();
    if (showFrom_ && now >= *showFrom_) showFrom_.reset();
    // A frame target is also reached once time has passed it, should no frame come there.
    if (target_ && !target_->chapterAfter &&
        (target_->atFrame ? now > target_->at : now >= target_->at))
        land(m, target_->at);
    input_.setQuiet(seeking() || showFrom_);
}

std::uint64_t Timeline::position(const Machine& m) const {
    const std::uint64_t now = m.clock.now();
    return landing_ && landing_->clock == now ? landing_->moment : now;
}

void Timeline::land(Machine& m, std::uint64_t moment) {
    landing_ = Landing{m.clock.now(), moment};
    target_.reset();
    input_.chase(std::nullopt);
    input_.setQuiet(showFrom_.has_value());
    if (landed_) landed_(m);
}

void Timeline::hostTurn(Machine& m) {
    check(m);
    input_.record(m);
}

void Timeline::beforeKeyRead(Machine& m) {
    check(m);
    input_.beforeKeyRead(m);
}

std::optional<std::uint64_t> Timeline::quietUntil(Machine& m) {
    const auto until = input_.quietUntil(m);
    if (!target_ || target_->atFrame || target_->chapterAfter) return until;
    if (until) return std::min(*until, target_->at);
    // Nobody types during a seek; a used-up script still ends the run at the next read.
    if (!input_.options().scripted) return target_->at;
    return until;
}

void Timeline::frame(Machine& m, std::uint64_t at) {
    if (target_ && target_->chapterAfter) {
        const Journal::Chapter* c = journal_.chapterAt(at);
        if (c && c->number > *target_->chapterAfter) land(m, at);
    } else if (target_ && target_->atFrame && at >= target_->at) {
        land(m, at);
    }
    input_.frame(m, at);
}

void Timeline::viewerKey(Machine& m, Key key) {
    if (seeking()) return; // the run is on its way to a moment the viewer has not seen
    kept_.reset();
    input_.viewerKey(m, key);
}

void Timeline::rebuild(Target target, std::uint64_t sameUntil) {
    replay_ = journal_.keys();
    target_ = target;
    if (trace_) trace_->cutAfter(sameUntil);
    throw RunAgain{};
}

void Timeline::goBack(Target target) {
    // Keys taken at a frame to land on come after it.
    const std::uint64_t keep = target.atFrame && target.at > 0 ? target.at - 1 : target.at;
    if (!kept_) {
        kept_ = journal_;
        branchAt_ = keep;
    } else {
        branchAt_ = std::min(branchAt_, keep);
    }
    journal_.cutAfter(keep);
    rebuild(target, keep);
}

void Timeline::backToLatestFrame(const Machine& m) {
    const std::vector<std::uint64_t>& frames = journal_.frames();
    const std::uint64_t moment = landing_ ? landing_->moment : m.clock.now();
    const auto after = std::upper_bound(frames.begin(), frames.end(), moment);
    const std::uint64_t frame = after == frames.begin() ? frames.front() : *(after - 1);
    showFrom_ = m.clock.now();
    rebuild(Target{frame, true}, m.clock.now());
}

void Timeline::seekTo(Machine& m, std::uint64_t t) {
    if (seeking()) return;
    if (t < position(m)) goBack(Target{t});
    if (kept_) { // forward along the timeline left by a seek back
        journal_ = *kept_;
        journal_.cutAfter(t);
        rebuild(Target{t}, branchAt_);
    }
    target_ = Target{t};
}

void Timeline::seekChapter(Machine& m, int step) {
    if (seeking()) return;
    const std::vector<Journal::Chapter>& chapters = journal_.chapters();
    const Journal::Chapter* current = journal_.chapterAt(position(m));
    if (step < 0) {
        if (!current || current == &chapters.front()) goBack(Target{0});
        seekToChapter(m, (current - 1)->number);
        return;
    }
    const int number = current ? current->number : 0;
    if (number >= lastChapter_ && lastChapter_ > 0) return;
    seekToChapter(m, number + 1);
}

void Timeline::seekToChapter(Machine& m, int number) {
    if (seeking()) return;
    for (const Journal::Chapter& c : journal_.chapters())
        if (c.number == number) goBack(Target{c.shownFrom(), true});
    const std::uint64_t now = position(m);
    if (kept_) {
        for (const Journal::Chapter& c : kept_->chapters()) {
            // The journal holds the kept timeline up to the branch; the run may since have
            // gone on past where the kept keys would have taken it.
            if (c.at <= branchAt_ || c.number < number) continue;
            const auto first = c.firstFrame;
            if (!first) break;
            journal_ = *kept_;
            journal_.cutAfter(*first - 1);
            rebuild(Target{*first, true}, branchAt_);
        }
    }
    kept_.reset(); // the keys typed to get there are the viewer's
    target_ = Target{now, false, number - 1};
    input_.chase(m.clock.now());
}

} // namespace zk
