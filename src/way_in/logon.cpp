#include "way_in/logon.h"

#include <utility>

#include "shell/helpers.h"

namespace tessaline {

bool NumberBoxAccepts(char typed) {
    const std::string_view character(&typed, 1);
    return IsLetter(character) || IsDigit(character);
}

std::string InvalidNumberMessage(std::string_view number) {
    return std::string(number) + " is an invalid student number.";
}

std::string PasswordAsCompared(std::string_view typed) {
    return UpperCase(TrimBlanks(typed));
}

bool PasswordCanMatch(std::string_view stored) {
    return stored.size() <= kPasswordLimit && PasswordAsCompared(stored) == stored;
}

Logon::Logon(const LearnerRecords& records, Dialogs& dialogs, Learner& learner,
             std::string records_problem)
    : records_(records),
      dialogs_(dialogs),
      learner_(learner),
      records_problem_(std::move(records_problem)) {}

LogonReply Logon::Ok(std::string_view number_box, std::string_view second_box) {
    if (closed_) {
        return granted_ ? LogonReply::Granted : LogonReply::Denied;
    }
    if (number_box.empty()) {
        return LogonReply::FocusNumber;
    }
    // The guest needs no record; whatever record password entry had loaded is dropped, so
    // that no update of the guest's run reaches another learner's file.
    if (number_box == "0") {
        return Grant({}, {});
    }
    switch (mode_) {
        case LogonMode::Name:
            return second_box.empty() ? LogonReply::FocusName : Grant({}, {});
        case LogonMode::Password:
            return EnterPassword(second_box);
        case LogonMode::Number:
            break;
    }
    return EnterNumber(number_box);
}

void Logon::Quit() {
    Deny();
}

LogonReply Logon::EnterNumber(std::string_view number_box) {
    std::string number = TrimBlanks(number_box);
    if (number == "0") {
        mode_ = LogonMode::Name;
        return LogonReply::AskName;
    }
    if (!records_problem_.empty()) {
        ShowMessage(dialogs_, records_problem_ + " " + kGuestOnly);
        return LogonReply::ClearNumber;
    }
    // The box takes only letters and digits, but a pasted text is checked here as well: no
    // other text ever becomes part of a file name.
    if (!IsValidStudentNumber(number) || !records_.RecordExists(number)) {
        ShowMessage(dialogs_, InvalidNumberMessage(number));
        return LogonReply::ClearNumber;
    }
    LearnerRecord record;
    const RecordOutcome loaded = records_.LoadLearner(number, record);
    if (!loaded.Ok) {
        // A record that cannot be read has no password to trust: access is refused, and the
        // file stays as it is.
        if (loaded.Error) {
            Report(dialogs_, *loaded.Error);
        }
        return Deny();
    }
    if (record.Password.empty()) {
        return Grant(std::move(number), std::move(record));
    }
    pending_number_ = std::move(number);
    pending_record_ = std::move(record);
    mode_ = LogonMode::Password;
    return LogonReply::AskPassword;
}

LogonReply Logon::EnterPassword(std::string_view password_box) {
    if (PasswordAsCompared(password_box) == pending_record_.Password) {
        return Grant(std::move(pending_number_), std::move(pending_record_));
    }
    if (++attempts_ >= kMaxAttempts) {
        return Deny();
    }
    ShowMessage(dialogs_, kIncorrectPassword);
    return LogonReply::ClearPassword;
}

LogonReply Logon::Grant(std::string number, LearnerRecord record) {
    // Scores that cannot be read are said; the learner still comes in, without them.
    if (const RecordOutcome scores = records_.LoadTestScores(number, record.TestScore);
        !scores.Ok && scores.Error) {
        Report(dialogs_, *scores.Error);
    }
    learner_.Number = std::move(number);
    learner_.Record = std::move(record);
    closed_ = true;
    granted_ = true;
    return LogonReply::Granted;
}

LogonReply Logon::Deny() {
    pending_record_ = {};
    closed_ = true;
    granted_ = false;
    return LogonReply::Denied;
}

}  // namespace tessaline
