#include "verify_course.h"

#include <gif_lib.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "course_data/course_files.h"
#include "course_data/lesson_engine.h"
#include "course_data/markup.h"
#include "course_data/screen_loader.h"
#include "course_data/screen_model.h"
#include "course_data/settings.h"
#include "course_data/unit_files.h"
#include "course_pictures.h"
#include "lesson/button_layout.h"
#include "lesson/screen_layout.h"
#include "lesson_scenes.h"
#include "picture_files.h"
#include "question_check.h"
#include "shell/course_directory.h"
#include "shell/helpers.h"
#include "shell/text_lines.h"
#include "shell/text_wrap.h"
#include "simulation/simulation_session.h"
#include "simulation/task_layout.h"
#include "simulation/unit_script.h"
#include "ui/platform/font_mapper.h"
#include "ui/platform/picture.h"
#include "ui/platform/question_font.h"
#include "ui/platform/text_box_font.h"

namespace tessaline::sample {

namespace {

// Verification asks nothing of anyone: a message is a problem to report, never a dialog.
class NoDialogs : public Dialogs {
  public:
    void ShowMessage(const std::string& text, const std::string&, MessageIcon) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

void CheckBitmap(const PictureSpec& picture, const QString& path,
                 std::vector<std::string>& problems) {
    QImageReader reader(path, "BMP");
    const QImage image = reader.read();
    if (image.isNull()) {
        problems.push_back(Text(picture.Name) + ": not a readable bitmap");
        return;
    }
    if (image.size() != picture.Size) {
        problems.push_back(Text(picture.Name) + ": " + SizeText(image.size()) + " instead of " +
                           SizeText(picture.Size));
    }
    if (picture.Format != PictureFormat::SixteenColourBitmap) {
        return;
    }
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QVector<QRgb>& standard = StandardColours();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (!standard.contains(row[x] | 0xFF000000u)) {
                problems.push_back(Text(picture.Name) + ": pixel (" + std::to_string(x) + ", " +
                                   std::to_string(y) + ") is not one of the 16 standard colours");
                return;
            }
        }
    }
}

void CheckGif(const PictureSpec& picture, const QString& path, std::vector<std::string>& problems) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        problems.push_back(Text(picture.Name) + ": not a readable GIF");
    } else {
        const QSize size(gif->SWidth, gif->SHeight);
        if (size != picture.Size) {
            problems.push_back(Text(picture.Name) + ": " + SizeText(size) + " instead of " +
                               SizeText(picture.Size));
        }
        if (gif->SColorMap == nullptr || gif->SColorMap->ColorCount != 256) {
            problems.push_back(Text(picture.Name) + ": no 256-entry colour map");
        }
    }
    if (gif != nullptr) {
        DGifCloseFile(gif, &error);
    }
}

int Uint16At(const QByteArray& bytes, int offset) {
    return static_cast<unsigned char>(bytes[offset]) |
           (static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

void CheckIcon(const PictureSpec& picture, const QString& path,
               std::vector<std::string>& problems) {
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.size() < 6 || Uint16At(bytes, 0) != 0 || Uint16At(bytes, 2) != 1) {
        problems.push_back(Text(picture.Name) + ": not an icon file");
        return;
    }
    const int count = Uint16At(bytes, 4);
    bool has_window_icon = false;
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const int width = static_cast<unsigned char>(bytes[6 + 16 * i]);
        const int height = static_cast<unsigned char>(bytes[6 + 16 * i + 1]);
        has_window_icon = has_window_icon || (width == 32 && height == 32);
    }
    if (!has_window_icon) {
        problems.push_back(Text(picture.Name) + ": no 32 x 32 image");
    }
}

// A picture named by a course file must be in the course directory.
void CheckNamed(const CourseDirectory& course, const std::string& name, const std::string& where,
                std::vector<std::string>& problems) {
    if (!course.Locate(name)) {
        problems.push_back(where + " names " + name + ", which is missing");
    }
}

// Text boxes and pictures keep this far clear of the lesson window's button column.
constexpr int kButtonColumnClearance = 9;
constexpr int kClearOfButtons = kButtonColumnLeft - kButtonColumnClearance;
// The task box's font (Times New Roman 11 pt bold, served by Liberation Serif) at 96 dots per
// inch.
class TaskBoxFontMeasure : public TextMeasure {
  public:
    TaskBoxFontMeasure() : metrics_(Font()) {}
    int TextWidth(std::string_view cp1252) const override {
        return metrics_.horizontalAdvance(
            QString::fromLatin1(cp1252.data(), static_cast<qsizetype>(cp1252.size())));
    }
    int LineHeight() const { return metrics_.lineSpacing(); }

  private:
    static QFont Font() {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(15);
        font.setBold(true);
        return font;
    }
    QFontMetrics metrics_;
};

// An attribute character followed by anything but an attribute letter would end the player.
void CheckPrintedText(const std::string& text, char marker, const std::string& where,
                      std::vector<std::string>& problems) {
    if (const ParsedMarkup parsed = ParseAttributes(text, marker); parsed.Error) {
        problems.push_back(where + ": " + parsed.Error->Message);
    }
}

// Every text box holds its wrapped text, a growing chain all of its parts as it grows, in the
// font of the screen's text boxes; boxes and pictures keep clear of the button column, a
// simulation screen's boxes and their text end above its button row, and later pictures stay
// inside picture 1.
void CheckScreenLayout(const CourseDirectory& course, const ScreenModel& model,
                       const QtTextBoxFont& font, char marker, const std::string& where,
                       std::vector<std::string>& problems) {
    for (std::int16_t i = 1; i <= model.TextBoxes.Count(); ++i) {
        const TextBoxSpec& box = model.TextBoxes(i);
        const std::string box_where = where + ", text box " + std::to_string(i);
        CheckPrintedText(box.Text, marker, box_where, problems);
        if (box.Right >= kClearOfButtons) {
            problems.push_back(box_where + " reaches into the button column");
        }
    }
    // The lowest edge or line of each chain.
    std::map<std::int16_t, int> bottoms;
    for (const TextBoxFit& fit :
         FitTextBoxes(model.TextBoxes, marker, font.Measure(), font.LineHeight())) {
        if (!fit.Fits()) {
            problems.push_back(where + ", text box " + std::to_string(fit.Box) +
                               ": its text needs " + std::to_string(fit.Needed) +
                               " pixels, the box has " + std::to_string(fit.Height));
        }
        bottoms[fit.Chain] = std::max(bottoms[fit.Chain], fit.Bottom);
    }
    const int button_row = SimulationButtonRowTop();
    for (const auto& [chain, bottom] : bottoms) {
        if (model.Data.Kind == ScreenKind::Simulation && bottom >= button_row) {
            problems.push_back(where + ", text box " + std::to_string(chain) + " reaches down to " +
                               std::to_string(bottom) + ", into the button row at " +
                               std::to_string(button_row));
        }
    }
    for (std::int16_t p = 1; p <= model.Pictures.Count(); ++p) {
        const tessaline::PictureSpec& picture = model.Pictures(p);
        const auto path = course.Locate(ScreenPictureName(picture.File));
        if (!path) {
            continue;
        }
        const QSize size = QImageReader(QString::fromStdString(path->string())).size();
        const tessaline::PictureSpec& first = model.Pictures(1);
        const QRect area(picture.Left - first.Left, picture.Top - first.Top, size.width(),
                         size.height());
        if (!QRect(0, 0, kPictureAreaWidth, kPictureAreaHeight).contains(area) ||
            first.Left + kPictureAreaWidth > kClearOfButtons) {
            problems.push_back(where + ": " + picture.File + " lies outside the picture area");
        }
    }
}

// The pictures and toolbars the imitation takes, as it takes them.
class PictureLog : public ImitationObserver {
  public:
    PictureLog(Imitation& model, std::set<std::string>& pictures)
        : model_(model), pictures_(pictures) {
        model_.SetObserver(this);
    }
    ~PictureLog() override { model_.SetObserver(nullptr); }
    PictureLog(const PictureLog&) = delete;
    PictureLog& operator=(const PictureLog&) = delete;

    void AreaChanged(AreaId area) override { Note(model_.Area(area).Picture); }
    void ToolbarChanged() override { Note(model_.Toolbar()); }

  private:
    void Note(const std::string& picture) {
        if (!picture.empty()) {
            pictures_.insert(picture);
        }
    }

    Imitation& model_;
    std::set<std::string>& pictures_;
};

// Where an action of the learner's lands on the simulation window, as the imitation stands:
// the point of a mouse action on an area, or the place of the element it is taken on; nothing
// for the menus, the toolbar and the keys.
std::optional<PixelRect> ActionPlace(const Imitation& model, const SimEvent& event) {
    const auto on_area = [&](AreaId area, const PixelRect& place) {
        const PixelRect& area_place = model.Area(area).Place;
        return PixelRect{area_place.Left + place.Left, area_place.Top + place.Top, place.Width,
                         place.Height};
    };
    const auto element = [&](ElementArray array) -> std::optional<PixelRect> {
        const ImitationElement* found = model.Element(array, event.Element);
        if (found == nullptr) {
            return std::nullopt;
        }
        return on_area(OnDialogArea(array) ? AreaId::Dialog : AreaId::Screen, found->Place);
    };
    if (IsTypingEntry(event.Entry)) {
        return element(TypingArray(event.Entry));
    }
    if (const std::optional<ElementArray> array = ClickedArray(event.Entry)) {
        return element(*array);
    }
    switch (event.Entry) {
        case SimEntry::ScreenDrop:
        case SimEntry::ScreenDown:
        case SimEntry::ScreenUp:
            return on_area(AreaId::Screen, {event.X, event.Y, 1, 1});
        case SimEntry::DialogDrop:
        case SimEntry::DialogDown:
        case SimEntry::DialogUp:
            return on_area(AreaId::Dialog, {event.X, event.Y, 1, 1});
        default:
            return std::nullopt;
    }
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// What lies over the imitation while a task waits: the screen's text boxes and the task box.
struct Cover {
    std::string What;
    PixelRect Place;
};

// A learner without a window: each task's wait takes the actions it is given, and a task they
// leave in progress is skipped. Where an action lands under a text box of the screen or under
// the task box, that box hides what the task needs; a task box must end above the buttons.
class PlayingView : public SimulationView {
  public:
    explicit PlayingView(std::vector<Cover> text_boxes = {}) : text_boxes_(std::move(text_boxes)) {}

    void ShowTaskBox(const TaskBoxContent& box) override {
        const TaskBoxFontMeasure measure;
        const TaskBoxLayout layout =
            LayOutTaskBox(box.Text.Text, box.Task.Width, measure.LineHeight(), measure);
        box_ = PixelRect{box.Task.Left, box.Task.Top, layout.Width, layout.Height};
        task_ = box.Task;
        const int bottom = box_->Top + box_->Height - 1;
        if (bottom >= SimulationButtonRowTop()) {
            Hidden.insert("task " + task_.Name + ": its box reaches down to " +
                          std::to_string(bottom) + ", into the button row at " +
                          std::to_string(SimulationButtonRowTop()));
        }
        for (const Cover& cover : text_boxes_) {
            // The box's words start below its top inset; the task box may lie over the inset.
            const PixelRect words{cover.Place.Left, cover.Place.Top + kTextBoxTextTop,
                                  cover.Place.Width, cover.Place.Height - kTextBoxTextTop};
            if (Overlap(*box_, words)) {
                Hidden.insert("task " + task_.Name + ": its box, down to " +
                              std::to_string(bottom) + ", lies over the words of " + cover.What +
                              " from " + std::to_string(words.Top));
            }
        }
    }
    void HideTaskBox() override { box_.reset(); }
    void ShowFeedback(const MarkedText&, int, int, int) override {}
    void WaitForTask(SimulationSession& session) override {
        std::vector<Cover> covers = text_boxes_;
        if (box_) {
            covers.push_back({"its box", *box_});
        }
        for (const SimEvent& event : Actions) {
            const std::optional<PixelRect> place = ActionPlace(session.Model(), event);
            for (const Cover& cover : covers) {
                if (place && Overlap(cover.Place, *place)) {
                    Hidden.insert(
                        "task " + task_.Name + ": " + cover.What + " at (" +
                        std::to_string(cover.Place.Left) + ", " + std::to_string(cover.Place.Top) +
                        ") hides where its action lands, (" + std::to_string(place->Left) + ", " +
                        std::to_string(place->Top) + ")");
                }
            }
            session.Act(event);
        }
    }

    std::vector<SimEvent> Actions;
    std::set<std::string> Hidden;

  private:
    std::vector<Cover> text_boxes_;
    std::optional<PixelRect> box_;
    TaskSpec task_;
};

// Enough Continue presses for the longest sequence of a screen.
constexpr int kContinuePresses = 12;

// The course's task lines, by unit and task number, and the text boxes of its screens, by unit
// and screen.
struct TaskLines {
    std::map<std::pair<int, int>, TaskSpec> Tasks;
    std::map<std::pair<int, int>, std::vector<Cover>> TextBoxes;
};

// Plays one action of a task: its screen started, the tasks before it on that screen done the
// right way, then the action, then Continue as the lesson's pauses would press it.
void PlayAction(const CourseDirectory& course, const Settings& settings, const TaskLines& lines,
                int unit, std::span<const TaskCatalogue> catalogue, const TaskCatalogue& task,
                const std::vector<SimEvent>& action, std::set<std::string>& pictures,
                std::set<std::string>& hidden) {
    const auto boxes = lines.TextBoxes.find({unit, task.Screen});
    PlayingView view(boxes == lines.TextBoxes.end() ? std::vector<Cover>{} : boxes->second);
    SimulationSession session(course, settings, view);
    PictureLog log(session.Model(), pictures);
    session.StartScreen(unit, task.Screen);
    const auto play = [&](int number, const std::vector<SimEvent>& actions) {
        view.Actions = actions;
        session.PlayTask(lines.Tasks.at({unit, number}));
    };
    for (const TaskCatalogue& earlier : catalogue) {
        if (earlier.Screen == task.Screen && earlier.Task < task.Task) {
            play(earlier.Task, earlier.Right.Events);
        }
    }
    play(task.Task, action);
    for (int press = 0; press < kContinuePresses; ++press) {
        session.Continue();
    }
    hidden.insert(view.Hidden.begin(), view.Hidden.end());
}

// Every picture a unit's script can show is a file of the course: each screen of its catalogue
// started and stepped through, each task done the right way, each wrong way and skipped. Each
// task the script knows has a task line in the course, and neither its box nor a text box of
// its screen hides what its right action needs.
void CheckScriptPictures(const CourseDirectory& course, const Settings& settings, int units,
                         const TaskLines& lines, std::vector<std::string>& problems) {
    for (int unit = 1; unit <= units; ++unit) {
        PlayingView probe_view;
        SimulationSession probe_session(course, settings, probe_view);
        probe_session.StartScreen(unit, 0);
        if (probe_session.Script() == nullptr) {
            continue;
        }
        const std::vector<TaskCatalogue> catalogue(probe_session.Script()->Catalogue().begin(),
                                                   probe_session.Script()->Catalogue().end());
        std::set<std::string> pictures;
        std::set<std::string> hidden;
        for (const TaskCatalogue& task : catalogue) {
            const bool played = std::ranges::all_of(catalogue, [&](const TaskCatalogue& other) {
                return other.Screen != task.Screen || other.Task > task.Task ||
                       lines.Tasks.contains({unit, other.Task});
            });
            if (!played) {
                problems.push_back("unit " + std::to_string(unit) + "'s task " +
                                   std::to_string(task.Task) + " has no task line on screen " +
                                   std::to_string(task.Screen));
                continue;
            }
            PlayAction(course, settings, lines, unit, catalogue, task, task.Right.Events, pictures,
                       hidden);
            std::set<std::string> ignored;
            std::vector<std::vector<SimEvent>> others = {{}};
            for (const CatalogueAction& wrong : task.Wrong) {
                others.push_back(wrong.Events);
            }
            for (const std::vector<SimEvent>& action : others) {
                PlayAction(course, settings, lines, unit, catalogue, task, action, pictures,
                           ignored);
            }
        }
        problems.insert(problems.end(), hidden.begin(), hidden.end());
        for (const std::string& picture : pictures) {
            if (!course.Locate(picture)) {
                problems.push_back(picture + ", which unit " + std::to_string(unit) +
                                   "'s script shows, is missing");
            }
        }
    }
}

// The task box shows its texture (plain blue on 16 colours) from its top left corner. The
// heading's top and bottom rows, clear of its word, are the part of the box they lie on, so
// that the heading shows no rectangle of its own; on 16 colours the icon's are plain blue too.
// Each scale's pictures are its companions.
void CheckTaskBoxPictures(const std::string& directory, std::string_view stub,
                          std::vector<std::string>& problems) {
    const TaskBoxPictures full = CourseFilesFor(stub, kTrueColourDisplay).TaskBox;
    const TaskBoxPictures sixteen = CourseFilesFor(stub, 16).TaskBox;
    for (const int scale : {1, 2}) {
        const auto read = [&directory, scale](const std::string& name) {
            const std::filesystem::path file =
                scale == 1 ? std::filesystem::path(name) : DoubleSizePath(name);
            return QImageReader(QString::fromStdString((directory / file).string()), "BMP")
                .read()
                .convertToFormat(QImage::Format_RGB32);
        };
        // The picture's edge rows against the box's colour under pixel (x, y) of it.
        const auto check_rows = [&](const std::string& name, const auto& under) {
            const QImage picture = read(name);
            for (const int y : {0, picture.height() - 1}) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixel(x, y) != under(x, y)) {
                        problems.push_back(name + " at scale " + std::to_string(scale) +
                                           ": pixel (" + std::to_string(x) + ", " +
                                           std::to_string(y) +
                                           ") is not the task box's background under it");
                        return;
                    }
                }
            }
        };
        const QImage texture = read(full.Texture);
        const QPoint heading = QPoint(kTaskHeading.X, kTaskHeading.Y) * scale;
        if (!texture.isNull()) {
            check_rows(full.Heading, [&texture, heading](int x, int y) {
                return texture.pixel(heading + QPoint(x, y));
            });
        }
        for (const std::string& name : {sixteen.Heading, sixteen.Icon}) {
            check_rows(name, [](int, int) { return qRgb(0, 0, 255); });
        }
    }
}

// Every screen of every listed unit loads as playback loads it and lays out sanely, its
// questions and the tests' questions load and fit their windows, and every picture and backdrop the
// course names is in the course directory.
void CheckLessonScreens(const std::string& directory, std::vector<std::string>& problems) {
    NoDialogs dialogs;
    CourseDirectory course(directory, dialogs);
    if (!course.Locate(kSettingsFileName)) {
        problems.push_back(std::string(kSettingsFileName) + " is missing");
    }
    LessonEngine engine;
    InitialiseLessonEngine(engine, course, kTrueColourDisplay);
    const FontMapper fonts(directory);
    const QtTextBoxFont conceptual_font(fonts, engine.Settings.ConceptualStyle);
    const QtTextBoxFont simulation_font(fonts, engine.Settings.SimulationStyle);
    const QtQuestionFont question_font(QuestionWindowFont(fonts));
    for (const TextStyle* style :
         {&engine.Settings.ConceptualStyle, &engine.Settings.SimulationStyle}) {
        CheckNamed(course, style->Backdrop, kSettingsFileName, problems);
        CheckNamed(course, SixteenColourName(style->Backdrop), kSettingsFileName, problems);
    }
    CheckTaskBoxPictures(directory, engine.Settings.FileStub, problems);
    TaskLines task_lines;
    for (int unit = 1; unit <= static_cast<int>(engine.MenuNames.size()); ++unit) {
        const std::string control_name = ControlFileName(engine.Settings.FileStub, unit);
        const auto control = course.Locate(control_name);
        if (!control) {
            problems.push_back(control_name + " is missing");
            continue;
        }
        std::int16_t screen_count = 1;
        Palette palette;
        for (std::int16_t screen = 1; screen <= screen_count; ++screen) {
            const std::string where = control_name + ", screen " + std::to_string(screen);
            ScreenModel model;
            const LoadReport loaded = LoadScreen(course, engine, palette, *control, screen, model);
            if (!loaded.Ok()) {
                problems.push_back(where + ": " + loaded.Error.value_or(LoadError{}).Message);
                break;
            }
            screen_count = model.Data.ScreenCount;
            for (const auto& picture : model.Pictures) {
                CheckNamed(course, ScreenPictureName(picture.File), control_name, problems);
            }
            if (!model.Data.Backdrop.empty()) {
                CheckNamed(course, model.Data.Backdrop, control_name, problems);
            }
            CheckScreenLayout(
                course, model,
                model.Data.Kind == ScreenKind::Simulation ? simulation_font : conceptual_font,
                engine.Settings.MarkerChar, where, problems);
            CheckQuestionCalls(course, model, question_font.Layout(), where, problems);
            for (int task = 1; task <= model.Tasks.Count(); ++task) {
                task_lines.Tasks[{unit, model.Tasks(task).Number}] = model.Tasks(task);
            }
            for (std::int16_t box = 1; box <= model.TextBoxes.Count(); ++box) {
                const TextBoxSpec& spec = model.TextBoxes(box);
                task_lines.TextBoxes[{unit, screen}].push_back(
                    {"text box " + std::to_string(box),
                     {spec.Left, spec.Top, spec.Right - spec.Left + 1, TextBoxHeight(spec)}});
            }
        }
    }
    CheckTestQuestions(course, static_cast<int>(engine.MenuNames.size()), question_font.Layout(),
                       problems);
    CheckScriptPictures(course, engine.Settings, static_cast<int>(engine.MenuNames.size()),
                        task_lines, problems);
}

}  // namespace

std::vector<std::string> VerifyCourse(const std::string& directory) {
    std::vector<std::string> problems;
    const QDir dir(QString::fromStdString(directory));
    for (const PictureSpec& picture : CoursePictures()) {
        const QString path = dir.filePath(picture.Name);
        if (!QFile::exists(path)) {
            problems.push_back(Text(picture.Name) + ": missing");
            continue;
        }
        switch (picture.Format) {
            case PictureFormat::Bitmap:
            case PictureFormat::SixteenColourBitmap:
                CheckBitmap(picture, path, problems);
                break;
            case PictureFormat::Gif:
                CheckGif(picture, path, problems);
                break;
            case PictureFormat::Icon:
                CheckIcon(picture, path, problems);
                break;
        }
    }
    CheckLessonScreens(directory, problems);
    return problems;
}

}  // namespace tessaline::sample
