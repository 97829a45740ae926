/*
 * Writes a small, complete course that can be checked and played at once. RunInit checks the
 * request and the directory before it touches the disk, then writes the text files, the pictures
 * and at last the demo learner's record. The control, text and review files are all built from the
 * one list in UnitScreens, so their boxes and blocks stay in step. The builders leave placeholders
 * in their texts, and CourseTexts fills them in at the end. The record key is drawn once and goes
 * into both the settings file and the learner's record.
 */
#include "init_course.h"

#include <QDir>
#include <QPainter>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "collecting_dialogs.h"
#include "course_art.h"
#include "course_check.h"
#include "course_data/glossary.h"
#include "course_data/learner_record.h"
#include "course_data/settings.h"
#include "course_data/unit_files.h"
#include "lesson/screen_layout.h"
#include "offscreen_application.h"
#include "shell/course_directory.h"
#include "shell/encoding.h"
#include "shell/helpers.h"
#include "window_pictures.h"

namespace tessaline::check {
namespace {

constexpr std::size_t kLongestStub = 8;
// The settings reader cuts every value at 80 characters.
constexpr std::size_t kLongestCourseName = 80;
// Stands in the unit titles, the unit file, the topic file and the heading of the aims, so the
// four agree.
constexpr const char* kUnitTitle = "Getting Started";

// One screen of the new unit: its control lines after the header and the blocks of its text
// boxes, in the order the control lines name the boxes, each marked when the review file holds
// it (a note's is not).
struct ScreenText {
    // The SCREEN header is left out here because it needs the number of screens; ControlFileText
    // adds it.
    std::vector<std::string> ControlLines;
    std::vector<std::string> Blocks;
    // Needs one entry for each block: ReviewFileText reads both lists with the same index and
    // checks no bounds.
    std::vector<bool> Reviewed;
};

// What a template's placeholders stand for: "XX" for the file stub, "{name}" for the course's
// name and "{key}" for its record key. The template is read once, so a value that holds a
// placeholder's characters stays as it is.
struct TemplateValues {
    std::string Stub;
    // In Windows-1252, like the texts it goes into, not the UTF-8 of the request.
    std::string Name;
    std::string Key;
};

// Goes through the text once from left to right and tries every placeholder at each position. With
// the stub "my", "XX0101.gif" becomes "my0101.gif" and "XXX" becomes "myX". A value is appended
// and never scanned, so a course named "XX" or a key that happens to contain "XX" comes through
// unchanged.
std::string Filled(std::string_view text, const TemplateValues& values) {
    const std::pair<std::string_view, const std::string*> placeholders[] = {
        {"XX", &values.Stub}, {"{name}", &values.Name}, {"{key}", &values.Key}};
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [placeholder, value] : placeholders) {
            // Near the end of the text substr returns what is left, which is then shorter than the
            // placeholder and does not match.
            if (text.substr(i, placeholder.size()) == placeholder) {
                result += *value;
                i += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            result += text[i++];
        }
    }
    return result;
}

// The unit's three screens. The first picture sits at the top left of the picture area; the
// boxes below it keep to the area's width.
std::vector<ScreenText> UnitScreens() {
    // RunInit draws this picture under the name stub plus "0101.gif"; change the name in both
    // places or the screens will ask for a picture that was not written.
    const std::string picture = "ISAVE XX0101.gif 61 418 0 0 0 0 0 0";
    const std::string pause = "PAUSE 0 0 0 0 0 0 0 0";
    // Each box line needs its block, in the same order: screen 1 has a TEXTBOX and a GROWBOX, so
    // two blocks. The names used here must exist in CourseTexts too: "footnote 1" needs
    // XX01ft.txt, and "RCALL XX01ques q0103" needs the "@@QUES q0103" entry of XX01ques.txt.
    return {
        {{picture, "TEXTBOX 70 194 478 128", pause, "GROWBOX 70 128 478 70", pause},
         {"This is the first screen of your course. Its layout is in XX01.ctl, its text in "
          "XX01.txt, one block for each box.",
          "Press Continue: a growing box adds its text under the box above it."},
         {true, true}},
        {{picture, "footnote 1", "TEXTBOX 70 194 478 128", pause, "NOTEBOX 120 300 459", pause},
         {"This screen has a footnote, in XX01ft.txt: press Footnote to read it.",
          "A note waits until the learner presses OK."},
         {true, false}},
        {{picture, "TEXTBOX 70 194 478 128", pause, "RCALL XX01ques q0103", pause},
         {"The last screen asks a question from XX01ques.txt. Answer it, then press Continue "
          "for the unit's summary."},
         {true}},
    };
}

// The headers count themselves: "SCREEN 1 1 3", "SCREEN 1 2 3" and "SCREEN 1 3 3". The last number
// comes from the list, but the word "three" in the first line and the counts in XX_topic.txt are
// written by hand and have to follow when a screen is added.
std::string ControlFileText() {
    std::string text = "* Unit 1 of {name}: three screens.\n";
    const std::vector<ScreenText> screens = UnitScreens();
    for (std::size_t s = 0; s < screens.size(); ++s) {
        text += "SCREEN 1 " + std::to_string(s + 1) + " " + std::to_string(screens.size()) + "\n";
        for (const std::string& line : screens[s].ControlLines) {
            text += line + "\n";
        }
    }
    return text;
}

// Writes the blocks of a screen with a line "|" between them and closes the screen with a line
// that starts with "@@". Screen 1 thus gives its first block, "|", its second block and "@@ end of
// screen 1".
std::string TextFileText() {
    std::string text;
    const std::vector<ScreenText> screens = UnitScreens();
    for (std::size_t s = 0; s < screens.size(); ++s) {
        for (std::size_t b = 0; b < screens[s].Blocks.size(); ++b) {
            // The separator goes before every block but the first, so a screen with one block has
            // none.
            text += (b == 0 ? "" : "|\n") + screens[s].Blocks[b] + "\n";
        }
        text += "@@ end of screen " + std::to_string(s + 1) + "\n";
    }
    return text;
}

// The review file holds the text boxes' texts in the order the learner meets them.
std::string ReviewFileText() {
    // The texts are the same strings that TextFileText writes. A review is looked up by the text
    // of a box, so the wording in the two files must not drift apart. Four of the five blocks get
    // in; the note on screen 2 stays out.
    std::string text;
    for (const ScreenText& screen : UnitScreens()) {
        for (std::size_t b = 0; b < screen.Blocks.size(); ++b) {
            if (screen.Reviewed[b]) {
                text += screen.Blocks[b] + "\n\n";
            }
        }
    }
    return text;
}

// Draws 30 characters, each from the 62 letters and digits. None of them is a blank, a line end or
// a brace, so the key fits on its settings line as it is, well under the 80 characters the reader
// keeps.
std::string RecordKey() {
    constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    // Both bounds of the distribution are included, so the upper one is the last index, 61, and
    // not the size.
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string key;
    for (int i = 0; i < 30; ++i) {
        key += kLetters[pick(seed)];
    }
    return key;
}

std::string SettingsText() {
    // Both screen sections get this same block, so a new course looks alike in both until its
    // author changes one of them.
    const std::string style =
        "Font Name=Times New Roman\n"
        "Font Size=11\n"
        "Font Bold=No\n"
        "Textbox Foreground Color=422E22\n"
        "Textbox Background Color=F0ECE8\n"
        "Textbox Top/Left Shading=FFFFFF\n"
        "Textbox Bottom/Right Shading=968478\n";
    return "; Presentation settings of the course {name}.\n"
           "; Colours are hexadecimal digits in blue, green, red order.\n"
           "[Conceptual Screens]\n"
           "Backdrop Bitmap=backdrop.bmp\n" +
           style +
           "\n[Simulation Screens]\n"
           "Backdrop Bitmap=simdrop.bmp\n" +
           style +
           "\n"
           "; The name of this section ends in a blank.\n"
           "[Miscellaneous ]\n"
           "File Stub=XX\n"
           "Character Setting=@\n"
           "Course Name={name}\n"
           "; The key that scrambles the learners' records: change it before the first learner "
           "starts, never after.\n"
           "Record Key={key}\n";
}

// The course's text files, each name with its text (Windows-1252, LF line ends).
std::vector<std::pair<std::string, std::string>> CourseTexts(const TemplateValues& values) {
    // Everything below is still a template, file names included. The loop at the end turns
    // "XX01.ctl" into "my01.ctl" and fills in the texts, so a new file needs only an entry here.
    const std::string unit = kUnitTitle;
    std::vector<std::pair<std::string, std::string>> files = {
        {kSettingsFileName, SettingsText()},
        {kUnitTitlesFileName, unit + "\n"},
        {"XX_unit.txt", "\"" + unit + "\"\n"},
        {"XX_topic.txt", "\"" + unit + "\", 3\n\"Aims\", 1\n\"First Steps\", 3\n\"Summary\", 1\n"},
        {"XX01.ctl", ControlFileText()},
        {"XX01.txt", TextFileText()},
        {"XX01.REV", ReviewFileText()},
        {"XX01ft.txt",
         "The footnote of screen 2. Footnotes are numbered through the unit: the line "
         "\"footnote 1\" of a screen shows the first section of XX01ft.txt.\n"},
        {"XX01ques.txt",
         "@@QUES q0103 T/FR,100,429,440,260\n"
         "A note waits until the learner presses OK.\n|\n1\n|\n|\n"
         "Right: a note stays on the screen until the learner presses OK.\n|\n"
         "Not so: a note stays on the screen until the learner presses OK.\n|\n"
         "The statement is true: a note waits for OK.\n"},
        {"XX_aim.txt",
         "Unit 1: " + unit +
             "\n|\nBy the end of this unit you will have met every part of a screen: a text "
             "box, a growing box, a note, a picture, a footnote and a question.\n@@\n"},
        {"XX_sum.txt",
         "Summary of unit 1\n|\nYou have met every part of a screen. Change the unit's files to "
         "make it your own, and check the course with tessaline-check after each change.\n@@\n"},
        {"XXhelp.txt",
         "How to use this course\n\nRead the text on the screen, then press Continue to see "
         "the next part. Exit ends the course; Navigate returns to the course map; Footnote "
         "and Review show more text about the screen.\n"},
        {std::string(kGlossaryFileName),
         "Terms of the course {name}.\n@@Footnote\nA note about a screen, which the learner reads "
         "with the Footnote "
         "button.\n"},
    };
    // The bindings are references that can be changed, so the entries are filled in place; copies
    // would leave the placeholders in the result.
    for (auto& [file_name, text] : files) {
        file_name = Filled(file_name, values);
        text = Filled(text, values);
    }
    return files;
}

// A plain first picture for the unit's screens: the picture area in the course's colours,
// with its name.
QImage DrawFirstPicture(const QString& name) {
    using namespace sample;
    using namespace sample::colours;
    QImage image = NewPicture(kPictureAreaWidth, kPictureAreaHeight);
    QPainter painter(&image);
    PreparePainter(painter);
    // The gradient covers the whole picture, so it has to come before the mark and the name.
    FillVerticalGradient(painter, image.rect(), kPaper, kMist);
    DrawMark(painter, QPointF(kPictureAreaWidth / 2.0, 90), 40);
    painter.setFont(SerifFont(24, true));
    painter.setPen(kInk);
    // The name gets one line with 10 pixels free at each side. A name that is too wide, as one of
    // 80 characters may be, is cut with an ellipsis to that same width. The width is measured with
    // the painter's font, so the font must be set first.
    painter.drawText(
        QRect(10, 140, kPictureAreaWidth - 20, 40), Qt::AlignCenter,
        QFontMetrics(painter.font()).elidedText(name, Qt::ElideRight, kPictureAreaWidth - 20));
    return image;
}

// Returns an empty string when the stub will do, and otherwise the whole message. "my" and "unit2"
// pass; an empty stub, "my-unit" and a stub of nine letters do not.
std::string StubProblem(const std::string& stub) {
    bool plain = !stub.empty() && stub.size() <= kLongestStub;
    for (const char c : stub) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // above 0x7F can have.
        plain = plain && std::isalnum(static_cast<unsigned char>(c)) != 0;
    }
    return plain ? std::string()
                 : "--stub takes 1 to " + std::to_string(kLongestStub) +
                       " letters and digits, the start of every unit file's name, not \"" + stub +
                       "\"";
}

// Converts the name to Windows-1252 and back: a character that code page lacks does not survive
// the trip, so the comparison fails. The length is counted after the conversion, so an accented
// letter that takes two bytes in UTF-8 counts once towards the 80. An empty name or one of blanks
// alone is refused. Like StubProblem, it returns an empty string when all is well.
std::string NameProblem(const std::string& name) {
    const std::string cp1252 = Utf8ToCp1252(name);
    bool plain = IsValidUtf8(name) && Cp1252ToUtf8(cp1252) == name && !TrimBlanks(cp1252).empty() &&
                 TrimBlanks(cp1252) == cp1252 && cp1252.size() <= kLongestCourseName;
    // Control characters are refused too: a line end in the name would split the "Course Name"
    // line of the settings.
    for (const char c : cp1252) {
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != '\x7f';
    }
    return plain ? std::string()
                 : "--name takes a course name of 1 to " + std::to_string(kLongestCourseName) +
                       " characters that Windows-1252 can hold, without blanks at its ends";
}

// Expects lines that end in LF alone and writes each as CR LF; a text that already had CR LF would
// get a second CR. The file is opened as binary so that the stream does not translate line ends a
// second time.
bool WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    // The course's files keep the line ends the old editors wrote.
    for (const char c : text) {
        if (c == '\n') {
            out.put('\r');
        }
        out.put(c);
    }
    // Closing writes out what is still buffered, so a full disk may show only here. That is why
    // the state is read after the close; a file that could not be opened fails the same test.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int RunInit(const InitRequest& request, std::ostream& out, std::ostream& err) {
    // Returns the status as well, so that a caller can report and leave in one statement.
    const auto refuse = [&err](const std::string& message) {
        err << "tessaline-check: " << VisibleControls(message) << "\n";
        return kUnreadableStatus;
    };
    // Both checks run, but only the first problem found is reported, the stub's before the name's.
    for (const std::string& problem : {StubProblem(request.Stub), NameProblem(request.Name)}) {
        if (!problem.empty()) {
            return refuse(problem);
        }
    }
    const std::filesystem::path& directory = request.Directory;
    std::error_code ec;
    // A path that does not exist skips both tests and is made below.
    if (std::filesystem::exists(directory, ec)) {
        if (!std::filesystem::is_directory(directory, ec)) {
            return refuse(directory.string() +
                          " is not a directory: init writes a new course "
                          "into a new or empty directory, and wrote nothing.");
        }
        // A directory whose contents cannot be read counts as not empty, so init never writes into
        // one it could not look at.
        if (!std::filesystem::is_empty(directory, ec) || ec) {
            return refuse(directory.string() +
                          " is not empty: init writes a new course only into a new or empty "
                          "directory, and wrote nothing.");
        }
    }
    // Makes missing parent directories too; an empty directory that is already there is no error.
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        return refuse("The directory " + directory.string() + " cannot be made: " + ec.message() +
                      ".");
    }
    const std::string name = Utf8ToCp1252(request.Name);
    // One key for two uses: the settings file below and the learner's record at the end. A second
    // call would give another key, and the logon could not read the record with the one in the
    // settings.
    const std::string record_key = RecordKey();
    std::size_t written = 0;
    const auto cannot_write = [&](const std::string& file) {
        return refuse("The file " + (directory / file).string() +
                      " cannot be written: " + std::strerror(errno) + ".");
    };
    // The values are given in the order of TemplateValues' fields: stub, name, key. The first file
    // that fails ends the run, and those written before it stay.
    for (const auto& [file_name, text] : CourseTexts({request.Stub, name, record_key})) {
        if (!WriteText(directory / file_name, text)) {
            return cannot_write(file_name);
        }
        ++written;
    }

    // Qt needs an application object before it can measure or draw text, so this has to exist
    // before any picture is drawn and to live until the last one is written.
    const OffscreenApplication application;
    const QString title = QString::fromStdString(request.Name);
    std::vector<sample::PictureSpec> pictures =
        sample::WindowPictures(request.Stub, {title, {}, {}, {}, {}});
    // WindowPictures gives the pictures of the windows; the one the unit's screens show is added
    // here. The lambda keeps its own copy of the title.
    pictures.push_back({QString::fromStdString(request.Stub + "0101.gif"),
                        QSize(kPictureAreaWidth, kPictureAreaHeight), sample::PictureFormat::Gif,
                        [title] { return DrawFirstPicture(title); }});
    const QDir picture_directory(QString::fromStdString(directory.string()));
    for (const sample::PictureSpec& picture : pictures) {
        if (!sample::WritePicture(picture, picture_directory.filePath(picture.Name))) {
            return cannot_write(picture.Name.toStdString());
        }
        ++written;
    }

    // The record goes through the same class that reads learners' records, with the key just
    // written to the settings. Only the header and the number are set, which leaves the learner
    // without a password.
    CollectingDialogs dialogs;
    const CourseDirectory course(directory, dialogs);
    const LearnerRecords records(course, record_key);
    LearnerRecord learner;
    learner.Header = kNewRecordHeader;
    learner.StudentNumber = kDemoLearner;
    const RecordOutcome created = records.CreateLearner(kDemoLearner, learner);
    if (!created.Ok) {
        // Messages from the course code are in Windows-1252 and are turned into UTF-8 for the
        // console.
        return refuse(Cp1252ToUtf8(created.Error->Message));
    }
    ++written;
    // The count covers the texts, the pictures and the learner's record. The name and the stub are
    // printed as given, since the checks above refuse control characters in them; the directory
    // has had no such check and goes through VisibleControls.
    out << "Wrote the course \"" << request.Name << "\" (file stub " << request.Stub << ", "
        << written << " files) into " << VisibleControls(directory.string())
        << ".\nCheck it with: tessaline-check --course " << VisibleControls(directory.string())
        << "\nPlay it with:  tessaline --course " << VisibleControls(directory.string())
        << " (learner " << kDemoLearner << ", no password)\n";
    return kCleanStatus;
}

}  // namespace tessaline::check
