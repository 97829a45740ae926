#pragma once

#include <optional>
#include <string>

namespace tessaline {

// The title every message box carries unless it is given a caption of its own.
inline constexpr const char* kApplicationTitle = "Tessaline";
inline constexpr const char* kFatalCaption = "Error with XQN Design Toolkit";
inline constexpr const char* kFatalPrefix = "An error has occurred. XQNToolkit will now terminate.";

enum class MessageIcon { None, Information, Critical };

// The one conversation the core holds with the learner through message boxes. The player
// implements it with real message boxes; tests and the tools replace it.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows a message box with an OK button and returns when it is closed. Text and caption
    // are Windows-1252.
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    // Asks a question with OK and Cancel buttons and the information icon; true for OK.
    // Escape and closing the box answer Cancel, and so does a program that asks no one.
    virtual bool AskOkCancel(const std::string& /*text*/, const std::string& /*caption*/) {
        return false;
    }
    // An input box with a prompt, a title and an answer offered in its field; the answer, or
    // nothing when the learner cancels (or no one can be asked).
    virtual std::optional<std::string> InputBox(const std::string& /*prompt*/,
                                                const std::string& /*title*/,
                                                const std::string& /*offered*/) {
        return std::nullopt;
    }
    // Ends the program at once with the given status, without closing windows or writing
    // files. An implementation may only leave by ending the process or by throwing.
    [[noreturn]] virtual void EndProgram(int status) = 0;
};

void ShowMessage(Dialogs& dialogs, const std::string& text,
                 const std::string& caption = kApplicationTitle);

// Course data that the learner cannot repair: one message, then the program ends with status 1.
[[noreturn]] void FatalError(Dialogs& dialogs, const std::string& detail);

// The full text a fatal error shows for the given detail.
std::string FatalErrorText(const std::string& detail);

}  // namespace tessaline
