#pragma once
#include <QList>
#include <QString>
#include <span>

namespace wexo {

// What a button, a menu item or a navigation entry does.
struct ShellCommand {
    enum class Kind {
        None,
        OpenWindow,  // target: window name, opened modally over the main window
        OpenAddress, // target: web address
        Calculator,
        ShowGroup,   // target: navigation group
        CloseMain,   // asks the main window to close (exit prompt)
    };
    Kind kind = Kind::None;
    QString target;
};

// One caption of the navigation panel. Positions in twips.
struct NavigationEntry {
    QString caption;
    int labelTop;
    int labelHeight;
    int highlightTop;
    bool hidesButtons; // hide all forty buttons before the command runs
    ShellCommand command;
};

// One of the forty buttons Command1..Command40. Positions in twips; every button is 615 high.
struct CommandButtonDef {
    int number;
    QString caption;
    int left;
    int top;
    int width;
    QString group;
    ShellCommand command;
};

// One menu command. An entry without item caption acts directly from the menu bar.
struct MenuCommand {
    QString barCaption;
    QString barName;
    QString itemCaption;
    QString itemName;
    ShellCommand command;
};

namespace nav {
constexpr int EntryLeft = 600;
constexpr int EntryWidth = 735;
constexpr int HighlightLeft = 260;
constexpr int HighlightWidth = 1470;
constexpr int HighlightHeight = 340;
constexpr int RestLeft = 220;
constexpr int RestTop = 6360;
constexpr int CoverLeft = 240;
constexpr int ButtonHeight = 615;
// The highlight's caption in the window's design; it matches no entry.
inline QString restCaption() { return QStringLiteral("Label2"); }
} // namespace nav

std::span<const NavigationEntry> navigationEntries();
std::span<const CommandButtonDef> commandButtons();
std::span<const MenuCommand> menuCommands();

// The numbers of the buttons in a navigation group, ascending.
QList<int> groupButtons(const QString& group);
// The first entry whose caption equals the text exactly (blanks and case included).
const NavigationEntry* entryByCaption(const QString& caption);

} // namespace wexo
