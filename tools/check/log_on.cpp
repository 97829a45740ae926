/*
 * Plays the logon window's part: the first OK sends the number alone, and the reply decides
 * whether a fixed name or the password follows.
 */
#include "log_on.h"

namespace tessaline::check {

bool LogOn(const LearnerRecords& records, Dialogs& dialogs, const std::string& number,
           const std::optional<std::string>& password, Learner& learner) {
    Logon logon(records, dialogs, learner);
    LogonReply reply = logon.Ok(number, "");
    if (reply == LogonReply::AskName) {
        reply = logon.Ok(number, "tessaline-check");
    } else if (reply == LogonReply::AskPassword) {
        reply = logon.Ok(number, password.value_or(""));
    }
    // A second request for a name or password counts as refusal too.
    if (reply != LogonReply::Granted) {
        ShowMessage(dialogs, kAccessDenied);
        return false;
    }
    return true;
}

}  // namespace tessaline::check
