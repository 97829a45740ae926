/*
 * Checks the logon window's logic without a window. Each call to Ok passes the number box and the
 * second box, and the reply says what the window should do next: ask for a name or password, clear
 * or focus a box, or close with access granted or denied. The Logon object keeps its mode and the
 * failed attempts between calls, so the order of entries matters. The learner is filled in only
 * when access is granted, and a guest is a learner with an empty number.
 */
#include "way_in/logon.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "course_data/settings.h"
#include "scripted_dialogs.h"
#include "shell/text_lines.h"
#include "temp_dir.h"

namespace tessaline {
namespace {

using testing::ScriptedDialogs;
using testing::TempDir;

// A records directory with "A1" (no password), "P7" (password "SECRET") and "BAD", a file
// that is no record.
class LogonTest : public ::testing::Test {
  protected:
    // The body runs after the members below are built, so the records can already be written to.
    // Clearing the messages at the end lets each test count only its own.
    LogonTest() {
        Create("A1", "");
        Create("P7", "SECRET");
        dir.Write("BAD.NAM", "\"not\",\"a record\"\r\n");
        dialogs.Messages.clear();
    }

    // A separate void function because ASSERT_TRUE returns from where it stands, which a
    // constructor does not allow. A failure leaves only this function; the rest of the constructor
    // still runs.
    void Create(const std::string& number, const std::string& password) {
        LearnerRecord record;
        record.Header = "Logon fixture";
        record.StudentNumber = number;
        record.Password = password;
        // Read back after a granted logon to show that the stored record was loaded.
        record.BookmarkUnit = 2;
        ASSERT_TRUE(records.CreateLearner(number, record).Ok);
    }

    // The order of these members matters: the directory uses the first two, the records use the
    // directory, and the logon keeps working with the records, dialogs and learner.
    TempDir dir;
    ScriptedDialogs dialogs;
    CourseDirectory directory{dir.Path(), dialogs};
    LearnerRecords records{directory, kDefaultRecordKey};
    Learner learner;
    Logon logon{records, dialogs, learner};
};

TEST_F(LogonTest, PathsThroughTheWindow) {
    struct Entry {
        std::string number;
        std::string second;
        LogonReply reply;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool granted;
        std::string number;  // the learner's number once the window has closed
        std::vector<std::string> messages;
    };
    const std::string invalid = " is an invalid student number.";
    // An exact "0" enters at once, while " 0 " with blanks asks for a name and insists on one.
    // Other numbers are trimmed but keep the case they were typed in, so "a1" finds the record A1
    // and stays "a1". Passwords are trimmed and compared without regard to the typed case. The
    // call that brings up the password box is not an attempt; after it, two wrong ones are each
    // reported, and the third, here an empty one, denies access without a message. The number is
    // read again on every call, so a guest can still enter after a password was asked for.
    const std::vector<Case> cases = {
        {"guest", {{"0", "", LogonReply::Granted}}, true, "", {}},
        {"guest with blanks gives a name",
         {{" 0 ", "", LogonReply::AskName},
          {" 0 ", "", LogonReply::FocusName},
          {" 0 ", "Ann", LogonReply::Granted}},
         true,
         "",
         {}},
        {"no password", {{"A1", "", LogonReply::Granted}}, true, "A1", {}},
        {"number in any case", {{"a1", "", LogonReply::Granted}}, true, "a1", {}},
        {"password typed in lower case",
         {{"P7", "", LogonReply::AskPassword}, {"P7", " secret ", LogonReply::Granted}},
         true,
         "P7",
         {}},
        {"three wrong passwords",
         {{"P7", "", LogonReply::AskPassword},
          {"P7", "guess", LogonReply::ClearPassword},
          {"P7", "SECRET1", LogonReply::ClearPassword},
          {"P7", "", LogonReply::Denied}},
         false,
         "",
         {kIncorrectPassword, kIncorrectPassword}},
        {"wrong, then right",
         {{"P7", "", LogonReply::AskPassword},
          {"P7", "SECRE", LogonReply::ClearPassword},
          {"P7", "Secret", LogonReply::Granted}},
         true,
         "P7",
         {kIncorrectPassword}},
        {"invalid number, then a valid one",
         {{"ZZ9", "", LogonReply::ClearNumber},
          {"ZZ9", "", LogonReply::ClearNumber},
          {" A1 ", "", LogonReply::Granted}},
         true,
         "A1",
         {"ZZ9" + invalid, "ZZ9" + invalid}},
        {"empty number", {{"", "", LogonReply::FocusNumber}}, false, "", {}},
        {"pasted hyphen", {{"A-1", "", LogonReply::ClearNumber}}, false, "", {"A-1" + invalid}},
        {"pasted path", {{"../A1", "", LogonReply::ClearNumber}}, false, "", {"../A1" + invalid}},
        {"nine characters",
         {{"ABCDEFGH9", "", LogonReply::ClearNumber}},
         false,
         "",
         {"ABCDEFGH9" + invalid}},
        {"guest after the password was asked",
         {{"P7", "", LogonReply::AskPassword}, {"0", "", LogonReply::Granted}},
         true,
         "",
         {}},
    };
    for (const Case& c : cases) {
        dialogs.Messages.clear();
        Learner result;
        // A new window and learner for each case, since the mode and the attempts would otherwise
        // run on from the case before.
        Logon window(records, dialogs, result);
        for (const Entry& entry : c.entries) {
            EXPECT_EQ(window.Ok(entry.number, entry.second), entry.reply)
                << c.name << ": " << entry.number << " / " << entry.second;
        }
        EXPECT_EQ(window.AccessGranted(), c.granted) << c.name;
        EXPECT_EQ(result.Number, c.number) << c.name;
        EXPECT_EQ(dialogs.Texts(), c.messages) << c.name;
        if (result.Number.empty()) {
            // The guest's record is empty, so that no update ever reaches a file.
            EXPECT_EQ(result.Record, LearnerRecord{}) << c.name;
        }
    }
}

TEST_F(LogonTest, GrantedLearnerHasTheRecordAndNoPasswordIsShown) {
    EXPECT_EQ(logon.Ok("P7", ""), LogonReply::AskPassword);
    EXPECT_EQ(logon.Mode(), LogonMode::Password);
    EXPECT_EQ(logon.Ok("P7", "wrong"), LogonReply::ClearPassword);
    EXPECT_EQ(logon.Ok("P7", "secret"), LogonReply::Granted);
    EXPECT_TRUE(logon.Closed());
    EXPECT_EQ(learner.Record.BookmarkUnit, 2);
    EXPECT_EQ(learner.Record.StudentNumber, "P7");
    for (const auto& message : dialogs.Messages) {
        // Neither the stored password nor the wrong guess may be repeated in a message.
        EXPECT_EQ(message.Text.find("SECRET"), std::string::npos) << message.Text;
        EXPECT_EQ(message.Text.find("wrong"), std::string::npos) << message.Text;
    }
}

TEST_F(LogonTest, UnreadableRecordRefusesAccessAndStaysAsItIs) {
    // The bytes are kept to show that a failed read does not rewrite or repair the file. Access is
    // denied on the first call, with no password asked for and no second try.
    const FileText before = ReadFileBytes(dir.Path() / "BAD.NAM");
    EXPECT_EQ(logon.Ok("BAD", ""), LogonReply::Denied);
    EXPECT_FALSE(logon.AccessGranted());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_NE(dialogs.Messages[0].Text.find("cannot be read"), std::string::npos)
        << dialogs.Messages[0].Text;
    EXPECT_EQ(ReadFileBytes(dir.Path() / "BAD.NAM").Text, before.Text);
    EXPECT_TRUE(learner.Number.empty());
}

TEST_F(LogonTest, WithoutRecordsOnlyTheGuestEnters) {
    const std::string problem = "The records directory /x cannot be made: Permission denied.";
    // The fourth argument is the reason why there are no records. A1 and P7 both exist on disk,
    // yet the numbers are refused with that reason, P7 without a password being asked for. These
    // refusals do not close the window, so the guest can still enter through the same one.
    Logon refusing(records, dialogs, learner, problem);
    EXPECT_EQ(refusing.Ok("A1", ""), LogonReply::ClearNumber);
    EXPECT_EQ(refusing.Ok("P7", ""), LogonReply::ClearNumber);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>(2, problem + " " + kGuestOnly));
    EXPECT_FALSE(refusing.Closed());
    EXPECT_EQ(refusing.Ok(" 0 ", ""), LogonReply::AskName);
    EXPECT_EQ(refusing.Ok(" 0 ", "Ann"), LogonReply::Granted);
    EXPECT_TRUE(learner.IsGuest());
}

TEST_F(LogonTest, QuitDenies) {
    // Quitting halfway through a known number must leave the learner empty: the number is not
    // handed over before the password has been accepted.
    EXPECT_EQ(logon.Ok("P7", ""), LogonReply::AskPassword);
    logon.Quit();
    EXPECT_TRUE(logon.Closed());
    EXPECT_FALSE(logon.AccessGranted());
    EXPECT_TRUE(learner.Number.empty());
}

TEST(LogonRules, NumberBoxTakesLettersAndDigitsOnly) {
    for (char c : std::string("azAZ09")) {
        EXPECT_TRUE(NumberBoxAccepts(c)) << c;
    }
    // The last character lies outside ASCII and is negative where char is signed, so the check
    // must not take it for a letter or use it as an index.
    for (char c : std::string("- ./\\\"\t\x80")) {
        EXPECT_FALSE(NumberBoxAccepts(c)) << c;
    }
}

TEST(LogonRules, StoredPasswordsThatCanMatch) {
    // What is typed is trimmed and put in capitals before it is compared, so a stored password
    // with small letters or blanks at either end could not be matched. Blanks inside are fine.
    // Length counts too: 12 characters pass and 13 do not. The empty password passes because such
    // a record asks for none.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"SECRET", true},       {"", true},         {"ABC 123", true},
        {"AB12CD34EF56", true}, {"secret", false},  {"Secret", false},
        {" SECRET", false},     {"SECRET ", false}, {"AB12CD34EF567", false},
    };
    for (const auto& [stored, can_match] : cases) {
        EXPECT_EQ(PasswordCanMatch(stored), can_match) << "'" << stored << "'";
    }
}

}  // namespace
}  // namespace tessaline
