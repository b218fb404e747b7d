/*
 * Implements the line handling the consoles share. feed splits received bytes into lines.
 * completeLine logs and counts each line and then hangs up, refuses an overlong line, or passes it
 * to respond. respond builds the reply from the fault plan and the derived console's execute, and
 * deliver hands it to the channel with its pacing. line_, overlong_ and linesReceived_ keep their
 * values across feed calls, so a line may arrive split over several reads.
 */
#include "sim/line_console.h"

#include <utility>

namespace kvx::sim {

void LineConsole::feed(std::string_view bytes) {
    // The loop stops as soon as the channel is closed, for example by --drop-after, so the bytes
    // behind the closing line are not processed.
    for (std::size_t i = 0; i < bytes.size() && channel_.isOpen(); ++i) {
        const char byte = bytes[i];
        if (intercept(byte)) continue;
        if (byte == '\r') {
            std::string raw = line_ + '\r';
            // Only an LF or NUL in the same read is joined to the CR. One that arrives in the next
            // read meets an empty line_ and is logged on its own by the branch below.
            if (i + 1 < bytes.size() && (bytes[i + 1] == '\n' || bytes[i + 1] == '\0')) raw += bytes[++i];
            completeLine(raw);
        } else if (line_.empty() && (byte == '\n' || byte == '\0')) {
            context_.log.record(std::string_view(&byte, 1));
        } else if (line_.size() < kMaxLineBytes) {
            line_ += byte;
        } else {
            // Bytes past kMaxLineBytes are discarded, and the flag makes completeLine refuse the
            // line instead of running its cut-off start.
            overlong_ = true;
        }
    }
}

void LineConsole::completeLine(std::string_view raw) {
    // The line and the overlong flag are taken and reset first, so the next line starts empty even
    // when this one ends in a hang-up. line_ is cleared after the move because a moved-from
    // string's contents are not guaranteed.
    const std::string line = std::move(line_);
    line_.clear();
    const bool overlong = std::exchange(overlong_, false);
    context_.log.record(raw);
    ++linesReceived_;
    // The count includes the line that reaches the limit: with --drop-after 3 the third line is
    // logged, then the connection closes without an answer. A value of 0 turns this off.
    if (context_.options.dropAfter > 0 && linesReceived_ >= context_.options.dropAfter) {
        channel_.closeNow();
        return;
    }
    if (overlong) {
        const Answer refused = refusal();
        channel_.send(refused.body + refused.terminator);
        return;
    }
    respond(line);
}

void LineConsole::respond(const std::string& line) {
    // While faultsApply is false (a password), no fault or delivery option is looked up, so the
    // line gets the plain answer.
    const bool faulty = faultsApply();
    const Fault fault = faulty ? context_.faults.faultFor(line) : Fault::None;
    const Delivery delivery = faulty ? context_.faults.delivery(line) : Delivery{};
    // A stray prompt is the one the console shows before the line is carried out; a late refusal is the end
    // of an earlier command's refusal, arriving just as this line is.
    std::string stray;
    if (delivery.lateRefusal) {
        const Answer refused = refusal();
        stray = refused.body + refused.terminator;
    }
    if (delivery.strayPrompt) stray += errorPrompt();
    std::string echo;
    // An empty line gets no echo. With --echo cr, "show" is echoed as "show\r\r\n": the received
    // CR, then the CR LF that starts the answer.
    if (!line.empty()) echo = line + (context_.options.echoCrOnly ? "\r\r\n" : "\r\n");
    std::string reply;
    bool endSession = false;
    bool restart = false;
    switch (fault) {
        case Fault::RefuseWith:
            reply = echo + *context_.faults.refusalText(line) + std::string(errorPrompt());
            break;
        case Fault::Silent:
            // Silent returns before delivery and before the session and restart handling, so
            // nothing is sent and execute never runs.
            return;
        case Fault::ErrorOnly:
            reply = echo + std::string(errorWord());
            break;
        case Fault::Error:
            reply = echo + std::string(errorWord()) + std::string(errorPrompt());
            break;
        case Fault::ErrorAfterCr:
            // This echo ends in CR alone and the error word follows on the same line; the command
            // is not carried out.
            reply = line + "\r" + std::string(errorWord()) + "\r\n" + std::string(errorPrompt());
            break;
        default: {
            // Only this branch calls the derived console's execute, so the refusing faults above
            // never change the device state.
            const Answer answer = execute(line);
            if (answer.echo) reply = echo;
            if (fault == Fault::Oversize) {
                reply += oversizeAnswer();
            } else if (faulty && line.starts_with("getdata ")) {
                reply += layOutGetdataBody(answer.body, context_.options.getdataLayout);
            } else if (faulty && line.starts_with("show ")) {
                reply += layOutShowBody(context_.faults.withoutOmittedKeys(answer.body),
                                        context_.options.replyLayout, carriesTelnet());
            } else {
                reply += answer.body;
            }
            // With NoPrompt the command still runs and its body is still sent; only the terminator
            // is dropped.
            if (fault != Fault::NoPrompt) reply += answer.terminator;
            endSession = answer.endSession;
            restart = answer.restart;
        }
    }
    // The hang-up comes after execute has run, so the command takes effect though its answer is
    // never sent. The restart below is still handled.
    if (delivery.hangUp) {
        channel_.closeNow();
    } else {
        // The bytes go out in this order: late refusal and stray prompt, the notice, the reply,
        // and the reply again for --duplicate.
        deliver(stray + delivery.notice + reply + (delivery.twice ? reply : std::string()), delivery);
    }
    if (endSession) channel_.closeWhenDrained();
    if (restart) {
        context_.faults.forgetAtRestart(context_.device);
        context_.restartRequested = true;
    }
}

void LineConsole::deliver(const std::string& bytes, const Delivery& delivery) {
    Pace pace;
    pace.byteDelay = delivery.byteDelay;
    // holdBack is counted from now, when the answer is ready. A zero holdBack leaves notBefore
    // unset.
    if (delivery.holdBack.count() > 0) pace.notBefore = Channel::Clock::now() + delivery.holdBack;
    channel_.send(bytes, pace);
}

Answer LineConsole::interfaceAnswer(CommandResult result, std::string_view prompt, Answer logout,
                                    bool restartEndsSession) const {
    switch (result.kind) {
        case CommandResult::Kind::Answer:
            return {true, std::move(result.body), std::string(prompt), false};
        case CommandResult::Kind::Rejected:
            break;
        case CommandResult::Kind::Logout:
            return logout;
        case CommandResult::Kind::Restart:
            return {true, std::move(result.body), "", restartEndsSession, true};
    }
    // A Rejected result falls out of the switch to the console's own refusal.
    return refusal();
}

}  // namespace kvx::sim
