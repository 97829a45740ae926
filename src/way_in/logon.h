#pragma once

#include <string>
#include <string_view>

#include "course_data/learner_record.h"
#include "shell/dialogs.h"

namespace tessaline {

// The learner of this run: the number the record file is named after, empty for a guest,
// and the record as its file last held it, with the test scores its scores file held at the
// logon and the tests since. Every update of the record goes to the file of
// Number, whatever the record's own number field says.
struct Learner {
    std::string Number;
    LearnerRecord Record;

    bool IsGuest() const { return IsGuestNumber(Number); }
};

// The most characters the logon window's password box takes.
inline constexpr std::size_t kPasswordLimit = 12;

inline constexpr const char* kIncorrectPassword = "Incorrect Password. Please try again.";
// What the front screen says, with the course name as caption, before the program ends.
inline constexpr const char* kAccessDenied = "Access to this course is denied.";
// What follows a records problem at the logon.
inline constexpr const char* kGuestOnly = "Only the guest, student number 0, can enter.";
// What the learner is told once access is granted, before the course map opens.
inline constexpr const char* kQuestionsNotice =
    "Please note that questions in this course are there to encourage you to stop and think, "
    "not to test your understanding. In line with modern training methodology, some of these "
    "questions ask about subjects not yet covered in the text, so please just make your best "
    "guess and move on. If you prefer, you may quit any question by choosing the cancel "
    "option.";

// What the logon says of a number that names no record it may read: one without a record
// file, or one that is not 1 to 8 letters and digits.
std::string InvalidNumberMessage(std::string_view number);

// Whether the number box takes a typed character: letters and digits only (backspace is the
// box's own). A hyphen, a blank or a dot is discarded.
bool NumberBoxAccepts(char typed);

// The password as the logon compares it: typed text in upper case, blanks around it removed.
std::string PasswordAsCompared(std::string_view typed);

// False for a stored password that no typed text can match: one with lower-case letters or
// blanks around it, or one longer than the password box takes.
bool PasswordCanMatch(std::string_view stored);

enum class LogonMode { Number, Password, Name };

// What the window does after OK.
enum class LogonReply {
    FocusNumber,    // the number box was empty: the focus goes back to it
    ClearNumber,    // an invalid number: the box is emptied and takes the focus
    AskPassword,    // the window grows and shows the masked password box
    AskName,        // the window grows and shows the name box
    ClearPassword,  // a wrong password: the box is emptied and takes the focus
    FocusName,      // the name box is still empty
    Granted,        // the window closes; access is granted
    Denied,         // the window closes; access is denied
};

// The decisions of the logon window. The window hands over its boxes' texts on OK (Enter
// acts as OK) and does what the reply says; the messages go through the dialogs. Access is
// granted to the guest ("0"), to a learner whose record has no password, and to one who
// types the record's password within three attempts. The password is never shown or
// written anywhere.
class Logon {
  public:
    static constexpr int kMaxAttempts = 3;

    // The learner is filled when access is granted: an empty one for a guest. With a records
    // problem (records that cannot be kept) every number but the guest's is answered with
    // that problem, and only the guest enters.
    Logon(const LearnerRecords& records, Dialogs& dialogs, Learner& learner,
          std::string records_problem = {});

    LogonReply Ok(std::string_view number_box, std::string_view second_box);
    // The Quit button: access stays denied.
    void Quit();

    LogonMode Mode() const { return mode_; }
    bool Closed() const { return closed_; }
    bool AccessGranted() const { return granted_; }
    int Attempts() const { return attempts_; }

  private:
    LogonReply EnterNumber(std::string_view number_box);
    LogonReply EnterPassword(std::string_view password_box);
    LogonReply Grant(std::string number, LearnerRecord record);
    LogonReply Deny();

    const LearnerRecords& records_;
    Dialogs& dialogs_;
    Learner& learner_;
    std::string records_problem_;
    LogonMode mode_ = LogonMode::Number;
    // The number and the record that password entry is for.
    std::string pending_number_;
    LearnerRecord pending_record_;
    int attempts_ = 0;
    bool closed_ = false;
    bool granted_ = false;
};

}  // namespace tessaline
