// End-to-end tests of pellumar: the real shell started in a fixture
// directory, driven by its menu commands and dialogs, read back from its
// lists, message boxes, the clipboard, the file system and the command lines
// that a recorder receives in place of the tools.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "auto.h"
#include "calendar.h"
#include "pellumar/resource.h"

using namespace tamrel_auto;

namespace {

// Every caption check compares against the directory followed by this suffix. Shell also finds its
// frame by it, so changing it affects every test here.
const char kFrameEnd[] = " - Tamrel Shell";

// Searches all descendants rather than only direct children, because the lists and the header sit
// inside a view window. It returns the first match for the id. When nothing matches it throws an
// AutoError that names the id and the window, so the test fails with that description.
Window FindDescendant(const Window& top, int id)
{
    for (const Window& w : top.Descendants())
        if (w.Id() == id)
            return w;
    throw AutoError("no control " + std::to_string(id) + " under " + top.Describe());
}

// A command line as the program was asked to start it: Wine puts quotes
// around a program path that holds blanks, Windows does not.
std::string Unquoted(const std::string& commandLine)
{
    // Only a line that starts with a quote is changed. An empty line, or one that starts with
    // anything else, comes back as it is.
    if (commandLine.empty() || commandLine[0] != '"')
        return commandLine;
    // Example: "\"C:\\t b\\x.exe\" f" has its closing quote after x.exe and yields "C:\\t b\\x.exe
    // f". Only this first quoted part loses its quotes; any later quotes stay.
    size_t close = commandLine.find('"', 1);
    // An opening quote with no closing quote leaves the line untouched.
    if (close == std::string::npos)
        return commandLine;
    return commandLine.substr(1, close - 1) + commandLine.substr(close + 1);
}

// Types the fields into a dialog and presses OK. With wait, until it is gone.
void Submit(const Window& dialog, const std::vector<std::pair<int, std::string>>& fields, bool wait = true)
{
    // Fields are set in the order given, each by its control id, before OK is pressed. An empty
    // list presses OK on whatever the dialog already holds, as the twin delete test does.
    for (const auto& field : fields)
        dialog.Child(field.first).SetText(field.second);
    dialog.Child(IDOK).Click();
    // Callers pass false where OK should raise a message box and leave the dialog open. Waiting
    // for the dialog to go would then run into the timeout.
    if (wait)
        dialog.WaitGone();
}

// The fixture: a directory of three files of known sizes and a
// subdirectory, so that the listing also holds "." and "..".
struct Fixture {
    // The file sizes are 1, 4 and 1000 bytes, which gives the by-size order gamma, beta, alpha.
    // "Beta.txt" and "Sub" carry capitals so the tests can check that the listing lowers names.
    TempDir temp;
    std::string dir;
    Fixture() : temp("PellumarE2e")
    {
        // The blank in "Shell Fixture" makes every expected command line carry a path with a blank
        // in it.
        dir = temp.MakeDir("Shell Fixture");
        temp.Write("Shell Fixture\\alpha.txt", "a");
        temp.Write("Shell Fixture\\Beta.txt", "bb\r\n");
        temp.Write("Shell Fixture\\gamma.dat", std::string(1000, 'g'));
        temp.MakeDir("Shell Fixture\\Sub");
        temp.Write("Shell Fixture\\Sub\\inner.txt", "inner");
    }
    // The name may hold a backslash of its own, as "Sub\\inner.txt" does.
    std::string Path(const std::string& name) const { return dir + "\\" + name; }
};

// The long-list line of an entry, made here from what the system reports
// about it (local time through the system's own conversion).
std::string ExpectedLine(const WIN32_FIND_DATAA& found)
{
    // Position 0 becomes 'd' for a directory and position 2 becomes 'w' unless the entry is
    // read-only. Position 3 holds one letter, and later tests overwrite earlier ones: a hidden
    // archived file shows 'h' and a system file shows 's'. An ordinary archived file gives
    // "-rwa--".
    std::string mode = "-r----";
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        mode[0] = 'd';
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        mode[2] = 'w';
    if (found.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE)
        mode[3] = 'a';
    if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)
        mode[3] = 'h';
    if (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM)
        mode[3] = 's';
    FILETIME local;
    SYSTEMTIME when;
    // The stored UTC write time is first shifted to local time and then split into fields. The
    // expected line therefore follows the same time zone as the shell under test.
    FileTimeToLocalFileTime(&found.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &when);
    // Joins the two 32-bit halves of the size: high 1 and low 0 give 4294967296.
    unsigned long long size = (static_cast<unsigned long long>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    char line[600];
    // The mode is followed by two blanks, the size right-aligned in nine columns, four blanks,
    // day/month/year and hour:minute, four more blanks and the lowered name. Names and
    // TwinFixture::LineOf depend on this layout.
    std::snprintf(line,
                  sizeof line,
                  "%s  %9llu    %02d/%02d/%04d %02d:%02d    %s",
                  mode.c_str(),
                  size,
                  when.wDay,
                  when.wMonth,
                  when.wYear,
                  when.wHour,
                  when.wMinute,
                  Lower(found.cFileName).c_str());
    return line;
}

// The whole long listing of dir by name, as the platform describes it.
std::vector<std::string> ExpectedListing(const std::string& dir)
{
    std::vector<WIN32_FIND_DATAA> entries;
    WIN32_FIND_DATAA found;
    // With "*.*" the search also yields "." and "..". If the search finds nothing, the expectation
    // is the total line alone.
    HANDLE search = FindFirstFileA((dir + "\\*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            entries.push_back(found);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The comparison ignores case, which puts "Beta.txt" between "alpha.txt" and "gamma.dat". "."
    // and ".." come first because '.' sorts before letters and digits.
    std::sort(entries.begin(), entries.end(), [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
        return _stricmp(a.cFileName, b.cFileName) < 0;
    });
    // The total counts every entry, including "." and "..": "Total 6" for the plain fixture.
    std::vector<std::string> lines = {"Total " + std::to_string(entries.size())};
    for (const WIN32_FIND_DATAA& entry : entries)
        lines.push_back(ExpectedLine(entry));
    return lines;
}

// The name part of each long line after the total.
std::vector<std::string> Names(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    // Starts at index 1 so that the total line is skipped. To get the name of a single line,
    // callers pass {"", line} so that the line sits at index 1.
    for (size_t i = 1; i < lines.size(); ++i) {
        // name starts empty, so a line that does not scan as far as a name gives "".
        char mode[16], name[300] = "";
        // %15s takes the mode and the three %*s skip the size, date and time. %299[^\n] then takes
        // the rest of the line, blanks included, so "long name file.txt" stays whole.
        std::sscanf(lines[i].c_str(), "%15s %*s %*s %*s %299[^\n]", mode, name);
        names.push_back(name);
    }
    return names;
}

// The system's notice of a file made, renamed or removed in a directory,
// asked for before the change is made.
class ChangeNotice {
public:
    // Watches only name changes (made, renamed, removed) in dir itself; FALSE leaves
    // subdirectories out. The handle must exist before the change, or the change would not signal
    // it.
    explicit ChangeNotice(const std::string& dir)
        : handle_(FindFirstChangeNotificationA(dir.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME))
    {
    }
    ~ChangeNotice()
    {
        // A failed request leaves INVALID_HANDLE_VALUE, which is not closed.
        if (handle_ != INVALID_HANDLE_VALUE)
            FindCloseChangeNotification(handle_);
    }
    // Copying is removed so that the handle is closed exactly once.
    ChangeNotice(const ChangeNotice&) = delete;
    ChangeNotice& operator=(const ChangeNotice&) = delete;
    // Returns false both when the request failed and when nothing signalled within kTimeoutMs.
    bool Wait() const { return handle_ != INVALID_HANDLE_VALUE && WaitForSingleObject(handle_, kTimeoutMs) == WAIT_OBJECT_0; }

private:
    HANDLE handle_;
};

// The shell is launched with the fixture directory as its start directory. frame is filled in the
// body, after process exists, by waiting for a window whose caption ends in kFrameEnd.
struct Shell {
    Process process;
    Window frame;

    explicit Shell(const std::string& directory) : process(Process::Launch(ProgramPath("pellumar.exe"), "", directory))
    {
        frame = process.WaitFrame(kFrameEnd);
    }
    // Each accessor searches the frame's descendants again on every call instead of keeping a
    // Window.
    Window LongList() const { return FindDescendant(frame, IDC_LONG_LIST); }
    Window ShortList() const { return FindDescendant(frame, IDC_SHORT_LIST); }
    // The list's parent is the window that receives the list's WM_COMMAND notifications, and the
    // window whose client area positions the header and the pop-up menu.
    Window View() const { return LongList().Parent(); }
    std::vector<std::string> Lines() const { return LongList().Items(); }
    void Command(int id) const { frame.MenuCommand(id); }

    // Gives the long list the focus (its notification, as the list sends
    // it) until its names are these: the shell's watch learns of a change
    // in the system's own time, and only the focus looks at it.
    std::vector<std::string> FocusUntilNames(const std::vector<std::string>& expected) const
    {
        std::vector<std::string> names;
        // The notification is sent again on every poll. SendMessageA returns only after the shell
        // has handled it, so the lines read next reflect that handling.
        PollUntil([&] {
            Window list = LongList();
            SendMessageA(list.Parent().hwnd(),
                         WM_COMMAND,
                         MAKEWPARAM(IDC_LONG_LIST, LBN_SETFOCUS),
                         reinterpret_cast<LPARAM>(list.hwnd()));
            names = Names(Lines());
            return names == expected;
        });
        return names;
    }
    // Waits until the long list's names are these.
    std::vector<std::string> WaitNames(const std::vector<std::string>& expected) const
    {
        // The last names read are returned even on timeout, so the caller's EXPECT_EQ shows what
        // the list held when the wait ended.
        std::vector<std::string> names;
        PollUntil([&] {
            names = Names(Lines());
            return names == expected;
        });
        return names;
    }
    // The directory must be spelled exactly as the shell spells it: "sub" and "Sub" give different
    // captions.
    std::string WaitCaption(const std::string& directory) const
    {
        std::string caption;
        PollUntil([&] {
            caption = frame.Caption();
            return caption == directory + kFrameEnd;
        });
        return caption;
    }
    // Selects the long line that names name.
    void SelectName(const std::string& name) const
    {
        // The first line whose name matches wins. Both case twins are named "readme", which is why
        // TwinFixture::LineOf also matches on size.
        for (const std::string& line : Lines())
            if (Names({"", line}) == std::vector<std::string>{name}) {
                LongList().Select(line);
                return;
            }
        throw AutoError("no line for " + name);
    }
    // A double click that may open a dialog: posted, as the list would.
    void PostDoubleClick(const std::string& name) const
    {
        // Posted rather than sent. The handler may open a modal dialog, and a sent message would
        // not return until that dialog closed, which would stall the test.
        SelectName(name);
        Window list = LongList();
        PostMessageA(list.Parent().hwnd(),
                     WM_COMMAND,
                     MAKEWPARAM(IDC_LONG_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list.hwnd()));
    }
    Window WaitDialog(const std::string& caption) const { return process.WaitDialog(caption); }
    // Runs a command and waits for the dialog it opens.
    Window Open(int command, const std::string& caption) const
    {
        Command(command);
        return WaitDialog(caption);
    }
    // Answers the shell's message box and returns its text.
    std::string Message() const { return AnswerMessageBox(process); }
};

TEST(PellumarListing, LongListHeaderAndShortList)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    // Waiting for the caption also waits for the shell to finish starting before its lines are
    // read.
    EXPECT_EQ(shell.WaitCaption(fixture.dir), fixture.dir + kFrameEnd);
    // The expectation is built after the shell has started, from the same directory the shell is
    // showing.
    std::vector<std::string> expected = ExpectedListing(fixture.dir);
    EXPECT_EQ(shell.Lines(), expected);
    EXPECT_EQ(Names(expected), (std::vector<std::string>{".", "..", "alpha.txt", "beta.txt", "gamma.dat", "sub"}));

    Window header = FindDescendant(shell.frame, IDC_HEADER);
    EXPECT_EQ(header.ClassName(), WC_HEADERA);
    // The header must hold four columns.
    EXPECT_EQ(SendMessageA(header.hwnd(), HDM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_TRUE(header.Visible());

    // The same command toggles the view: the first call shows the short list and hides the header,
    // the second call restores both.
    shell.Command(ID_VIEW_LONG_LISTING);
    PollUntil([&] { return shell.ShortList().Visible(); });
    EXPECT_TRUE(shell.ShortList().Visible());
    EXPECT_FALSE(shell.LongList().Visible());
    EXPECT_FALSE(header.Visible());
    // In the short form, directories end in "/" and keep the long listing's order, with no total
    // line.
    EXPECT_EQ(shell.ShortList().Items(),
              (std::vector<std::string>{"./", "../", "alpha.txt", "beta.txt", "gamma.dat", "sub/"}));
    shell.Command(ID_VIEW_LONG_LISTING);
    PollUntil([&] { return shell.LongList().Visible(); });
    EXPECT_TRUE(header.Visible());
    EXPECT_EQ(shell.Lines(), expected);

    // A new size lays the header across the whole width again.
    SetWindowPos(shell.frame.hwnd(), nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    auto width = [](HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        return r.right - r.left;
    };
    RECT client;
    PollUntil([&] {
        GetClientRect(shell.View().hwnd(), &client);
        // client.right > 0 waits until the view has been laid out, so a zero width cannot match a
        // zero-width header.
        return client.right > 0 && width(header.hwnd()) == client.right;
    });
    EXPECT_EQ(width(header.hwnd()), client.right);
    EXPECT_EQ(width(shell.LongList().hwnd()), client.right);

    shell.Command(ID_APP_ABOUT);
    Window about = shell.WaitDialog("About Pellumar");
    std::vector<std::string> texts;
    for (const Window& w : about.Children())
        texts.push_back(w.Text());
    // Only one of the About dialog's child texts has to be the version line.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Tamrel Shell Version 1.5"), texts.end());
    about.Child(IDOK).Click();
    about.WaitGone();
}

TEST(PellumarListing, ShowAndSortCommands)
{
    Fixture fixture;
    // Write times in a known order: gamma oldest, then beta, then alpha.
    SYSTEMTIME base = {2020, 6, 0, 15, 12, 0, 0, 0};
    const char* byAge[] = {"gamma.dat", "Beta.txt", "alpha.txt"};
    for (int i = 0; i < 3; ++i) {
        base.wHour = static_cast<WORD>(10 + i);
        FILETIME when;
        SystemTimeToFileTime(&base, &when);
        // Write-attributes access is enough for SetFileTime. Share mode 0 keeps others out until
        // CloseHandle.
        HANDLE file =
            CreateFileA(fixture.Path(byAge[i]).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        SetFileTime(file, nullptr, nullptr, &when);
        CloseHandle(file);
    }
    Shell shell(fixture.dir);
    // The commands add up, since each keeps the earlier show and sort settings. Files shown then
    // size sort gives largest first (1000, 4, 1 bytes). Time sort gives newest first: alpha at
    // hour 12, then beta, then gamma.
    struct Case {
        int command;
        std::vector<std::string> names;
    } cases[] = {
        {ID_VIEW_SHOW_DIRS, {".", "..", "sub"}},
        {ID_VIEW_SHOW_FILES, {"alpha.txt", "beta.txt", "gamma.dat"}},
        {ID_VIEW_SORT_SIZE, {"gamma.dat", "beta.txt", "alpha.txt"}},
        {ID_VIEW_SORT_TIME, {"alpha.txt", "beta.txt", "gamma.dat"}},
        {ID_VIEW_SHOW_ALL, {}},   // filled below: every entry by time
        {ID_VIEW_SORT_NAME, {".", "..", "alpha.txt", "beta.txt", "gamma.dat", "sub"}},
    };
    for (const Case& c : cases) {
        shell.Command(c.command);
        // An empty name list marks the show-all case: seven lines are the total plus six entries.
        // Only the last three are checked, because the relative order of ".", ".." and "sub" is
        // not checked.
        if (c.names.empty()) {
            PollUntil([&] { return shell.Lines().size() == 7; });
            std::vector<std::string> names = Names(shell.Lines());
            // The directories were made after the files got their old times.
            EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
                      (std::vector<std::string>{"alpha.txt", "beta.txt", "gamma.dat"}));
            continue;
        }
        EXPECT_EQ(shell.WaitNames(c.names), c.names) << c.command;
        // The total counts only the entries shown: "Total 3" for files alone.
        EXPECT_EQ(shell.Lines()[0], "Total " + std::to_string(c.names.size()));
    }
}

TEST(PellumarListing, PatternDialogLowersWhatItGets)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    Window dialog = shell.Open(ID_VIEW_PATTERN, "Filename Pattern");
    EXPECT_EQ(dialog.Child(IDC_PATTERN).Text(), "*.*");
    // The pattern is typed in capitals and the next opening of the dialog shows it lowered.
    // "Beta.txt" matches "*.TXT" as well.
    Submit(dialog, {{IDC_PATTERN, "*.TXT"}});
    EXPECT_EQ(shell.WaitNames({"alpha.txt", "beta.txt"}), (std::vector<std::string>{"alpha.txt", "beta.txt"}));
    dialog = shell.Open(ID_VIEW_PATTERN, "Filename Pattern");
    EXPECT_EQ(dialog.Child(IDC_PATTERN).Text(), "*.txt");
    Submit(dialog, {{IDC_PATTERN, "*.none"}});
    // A pattern that matches nothing leaves the total line alone, "Total 0".
    PollUntil([&] { return shell.Lines() == std::vector<std::string>{"Total 0"}; });
    EXPECT_EQ(shell.Lines(), (std::vector<std::string>{"Total 0"}));
}

TEST(PellumarListing, ChangeDirectoryAndDoubleClicks)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    std::string sub = fixture.Path("Sub");

    // Cancel after walking the dialog's list goes back where the shell was.
    Window dialog = shell.Open(ID_FILE_CHANGE_DIR, "Change Directory");
    // The dialog opens on the shell's current directory, spelled as the fixture made it.
    EXPECT_EQ(dialog.Child(IDC_DIRECTORY).Text(), fixture.dir);
    // The dialog's own list shows subdirectories in brackets. A double click there moves the
    // dialog's directory field to the full path of Sub.
    dialog.Child(IDC_DIR_LIST).DoubleClick("[Sub]");
    EXPECT_EQ(dialog.Child(IDC_DIRECTORY).Text(), sub);
    dialog.Child(IDCANCEL).Click();
    dialog.WaitGone();
    EXPECT_EQ(shell.WaitCaption(fixture.dir), fixture.dir + kFrameEnd);

    dialog = shell.Open(ID_FILE_CHANGE_DIR, "Change Directory");
    // Typed as a full path with a capital S, which is the spelling the caption then shows.
    Submit(dialog, {{IDC_DIRECTORY, sub}});
    EXPECT_EQ(shell.WaitCaption(sub), sub + kFrameEnd);
    EXPECT_EQ(shell.WaitNames({".", "..", "inner.txt"}), (std::vector<std::string>{".", "..", "inner.txt"}));

    // ".." returns to the parent, whose listing must match the platform's own from line to line.
    shell.PostDoubleClick("..");
    EXPECT_EQ(shell.WaitCaption(fixture.dir), fixture.dir + kFrameEnd);
    EXPECT_EQ(shell.Lines(), ExpectedListing(fixture.dir));
    // Entered by its listed name, the directory is spelled as listed.
    std::string listedSub = fixture.Path("sub");
    shell.PostDoubleClick("sub");
    EXPECT_EQ(shell.WaitCaption(listedSub), listedSub + kFrameEnd);

    // From the short list: its entry i is long line i + 1.
    shell.Command(ID_VIEW_LONG_LISTING);
    PollUntil([&] { return shell.ShortList().Visible(); });
    Window shortList = shell.ShortList();
    // In the short list ".." is shown as "../".
    shortList.Select("../");
    PostMessageA(shortList.Parent().hwnd(),
                 WM_COMMAND,
                 MAKEWPARAM(IDC_SHORT_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(shortList.hwnd()));
    EXPECT_EQ(shell.WaitCaption(fixture.dir), fixture.dir + kFrameEnd);
}

TEST(PellumarListing, CopyAllPutsTheShownListOnTheClipboard)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    for (int form = 0; form < 2; ++form) {
        // Emptying the clipboard first means an earlier copy cannot satisfy the poll.
        EmptyClipboardNow();
        std::vector<std::string> lines = form == 0 ? shell.Lines() : shell.ShortList().Items();
        std::string expected;
        // Every line is followed by CRLF, the last one included.
        for (const std::string& line : lines)
            expected += line + "\r\n";
        shell.Command(ID_EDIT_COPY_ALL);
        std::string text;
        PollUntil([&] {
            text = ClipboardText();
            return text == expected;
        });
        EXPECT_EQ(text, expected) << shell.process.DescribeWindows();
        // After the long form is checked, the view switches so that the second pass copies the
        // short list.
        if (form == 0) {
            shell.Command(ID_VIEW_LONG_LISTING);
            PollUntil([&] { return shell.ShortList().Visible(); });
        }
    }
}

TEST(PellumarListing, PopupMenuFromTheKeyboardAndTheMouse)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    // Shift+F10 typed on the keyboard while the shell has the focus.
    SetForegroundWindow(shell.frame.hwnd());
    PollUntil([&] { return GetForegroundWindow() == shell.frame.hwnd(); }, 5000);
    INPUT keys[4] = {};
    // Shift goes down, F10 goes down, F10 comes up and Shift comes up; only the last two carry
    // KEYEVENTF_KEYUP.
    const WORD codes[4] = {VK_SHIFT, VK_F10, VK_F10, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, keys, sizeof keys[0]);
    // Waits for a window of the system's menu class, the pop-up menu this waiting call is labelled
    // with.
    Window menu = shell.process.WaitWindow([](const Window& w) { return w.ClassName() == "#32768"; }, "pop-up menu");
    RECT place, client;
    GetWindowRect(menu.hwnd(), &place);
    GetClientRect(shell.View().hwnd(), &client);
    POINT corner = {client.left, client.top};
    ClientToScreen(shell.View().hwnd(), &corner);
    // For the keyboard, the menu's top-left corner must sit 5 pixels right of and below the view's
    // client corner, in screen coordinates.
    EXPECT_EQ(place.left, corner.x + 5);
    EXPECT_EQ(place.top, corner.y + 5);
    // Its "Sort by &size" entry by its letter.
    PostMessageA(menu.hwnd(), WM_CHAR, 's', 0);
    // With every entry shown, sorting by size puts the three files largest first and the
    // directories after them.
    EXPECT_EQ(shell.WaitNames({"gamma.dat", "beta.txt", "alpha.txt", ".", "..", "sub"}),
              (std::vector<std::string>{"gamma.dat", "beta.txt", "alpha.txt", ".", "..", "sub"}));
    menu.WaitGone();

    // The right mouse button: the list is sent the request with the mouse's
    // place (not waiting, as the menu holds its sender), and the menu opens
    // there.
    HWND list = shell.LongList().hwnd();
    // A point 40 right of and 30 below the view's corner, so that it lies inside the list.
    POINT at = {corner.x + 40, corner.y + 30};
    SendNotifyMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(at.x, at.y));
    menu = shell.process.WaitWindow([](const Window& w) { return w.ClassName() == "#32768"; }, "pop-up menu");
    GetWindowRect(menu.hwnd(), &place);
    // For the mouse, the menu's top-left corner must be exactly the point sent.
    EXPECT_EQ(place.left, at.x);
    EXPECT_EQ(place.top, at.y);
    // 'n' picks sorting by name, which restores the plain fixture order.
    PostMessageA(menu.hwnd(), WM_CHAR, 'n', 0);
    EXPECT_EQ(shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "sub"}),
              (std::vector<std::string>{".", "..", "alpha.txt", "beta.txt", "gamma.dat", "sub"}));
}

TEST(PellumarListing, AFileMadeMeanwhileShowsWhenTheListGetsTheFocus)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    // The first listing must be complete before the watch is set and the file is made.
    shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "sub"});
    // Created before delta.txt is written, so the notice cannot miss the new name.
    ChangeNotice made(fixture.dir);
    WriteFileBytes(fixture.Path("delta.txt"), "d");
    ASSERT_TRUE(made.Wait());
    // The system has told of the new file, and the shell has answered since
    // (reading the list waits for it): nothing refreshes by itself.
    EXPECT_EQ(Names(shell.Lines()).size(), 6u);
    std::vector<std::string> names = {".", "..", "alpha.txt", "beta.txt", "delta.txt", "gamma.dat", "sub"};
    EXPECT_EQ(shell.FocusUntilNames(names), names);

    // A listing that finds nothing watches its directory too: with a
    // pattern that matches nothing, the shell moves to Sub, and a match
    // made there afterwards shows on focus.
    Window dialog = shell.Open(ID_VIEW_PATTERN, "Filename Pattern");
    Submit(dialog, {{IDC_PATTERN, "*.none"}});
    dialog = shell.Open(ID_FILE_CHANGE_DIR, "Change Directory");
    Submit(dialog, {{IDC_DIRECTORY, fixture.Path("Sub")}});
    shell.WaitCaption(fixture.Path("Sub"));
    EXPECT_EQ(shell.Lines(), (std::vector<std::string>{"Total 0"}));
    // Written only after the shell has moved into Sub with the "*.none" pattern, while its listing
    // there is empty.
    WriteFileBytes(fixture.Path("Sub\\found.none"), "n");
    EXPECT_EQ(shell.FocusUntilNames({"found.none"}), (std::vector<std::string>{"found.none"}));
}

// A file type registered for the test's own extension, opened by the
// recorder.
struct RegisteredType {
    std::string extension, type;
    // For ".pmrun" the type is "pellumar.e2e.pmrun". The extension key names the type, and the
    // type's shell\\open\\command holds the command line with its "%1".
    RegisteredType(const std::string& ext, const std::string& openCommand) : extension(ext), type("pellumar.e2e" + ext)
    {
        RegSetValueA(HKEY_CLASSES_ROOT, extension.c_str(), REG_SZ, type.c_str(), static_cast<DWORD>(type.size()));
        std::string key = type + "\\shell\\open\\command";
        RegSetValueA(
            HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, openCommand.c_str(), static_cast<DWORD>(openCommand.size()));
    }
    ~RegisteredType()
    {
        // Keys are removed deepest first, from command up to the extension. RegDeleteKeyA does not
        // remove a key that still has subkeys, so any other order would leave keys behind.
        for (const std::string& key :
             {type + "\\shell\\open\\command", type + "\\shell\\open", type + "\\shell", type, extension})
            RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    }
};

TEST(PellumarRun, AssociationStartsItsProgramWithTheFullPath)
{
    Fixture fixture;
    std::string tools = fixture.temp.MakeDir("Tools");
    std::string recorder = tools + "\\viewer.exe";
    // The recorder, copied under the name viewer.exe, writes each command line it receives to a
    // log in its own directory.
    CopyFileTo(ProgramPath("recorder.exe"), recorder);
    RegisteredType type(".pmrun", "\"" + recorder + "\" \"%1\"");
    fixture.temp.Write("Shell Fixture\\notes.pmrun", "text");
    fixture.temp.Write("Shell Fixture\\later.pmrun", "text");
    Shell shell(fixture.dir);
    shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "later.pmrun", "notes.pmrun", "sub"});
    shell.PostDoubleClick("notes.pmrun");
    std::vector<RecorderEntry> entries = WaitRecorderEntries(RecorderLogPath(tools));
    // The program part is quoted and lowered. The file's full path follows without quotes, even
    // though it holds a blank.
    EXPECT_EQ(entries[0].commandLine, "\"" + Lower(recorder) + "\" " + fixture.dir + "\\notes.pmrun");

    // Enter always asks first; Cancel starts nothing.
    shell.SelectName("notes.pmrun");
    // The Enter accelerator opens the Run dialog even for a file that has an association. The
    // dialog holds the quoted, lowered program path with the execute option checked.
    shell.frame.AcceleratorCommand(ID_FILE_RUN_COMMAND);
    Window dialog = shell.WaitDialog("Run Command");
    EXPECT_EQ(dialog.Child(IDC_RUN_COMMAND).Text(), "\"" + Lower(recorder) + "\"");
    EXPECT_TRUE(dialog.Child(IDC_RUN_EXECUTE).Checked());
    dialog.Child(IDCANCEL).Click();
    dialog.WaitGone();
    // The next start is the second entry: nothing started in between.
    shell.PostDoubleClick("later.pmrun");
    // Waits for two entries. A second entry for notes.pmrun, started by the cancelled dialog,
    // would be caught here.
    entries = WaitRecorderEntries(RecorderLogPath(tools), 2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].commandLine, "\"" + Lower(recorder) + "\" " + fixture.dir + "\\later.pmrun");
}

TEST(PellumarRun, NoAssociationOffersThePager)
{
    Fixture fixture;
    PagerStandIn pager(fixture.temp);
    Shell shell(fixture.dir);
    // Run with no selection gives a message box instead of a dialog.
    shell.Command(ID_FILE_RUN_COMMAND);   // nothing selected yet
    EXPECT_EQ(shell.Message(), "No file selected - sorry");
    shell.PostDoubleClick("gamma.dat");
    Window dialog = shell.WaitDialog("Run Command");
    // A file with no association gets the pager option checked, with its listed name in the file
    // field.
    EXPECT_TRUE(dialog.Child(IDC_RUN_ZODO).Checked());
    EXPECT_EQ(dialog.Child(IDC_RUN_FILE).Text(), "gamma.dat");
    dialog.Child(IDOK).Click();
    dialog.WaitGone();
    std::vector<RecorderEntry> entries = WaitRecorderEntries(pager.Log());
    // The pager receives the full path of the file after its program path. Unquoted removes the
    // program-path quoting that only some platforms add.
    EXPECT_EQ(Unquoted(entries[0].commandLine), pager.dir + "\\zodo.exe " + fixture.dir + "\\gamma.dat");

    // The total line is no file to run.
    shell.LongList().Select("Total 6");
    shell.Command(ID_FILE_RUN_COMMAND);
    EXPECT_EQ(shell.Message(), "No file selected - sorry");
}

// The recorder installed under the tools' names in a LoadPath directory.
struct Tools {
    // dir is declared before loadPath, so it is set first and the LoadPath value can use it. The
    // blank in "Load Path" puts a blank into each tool path.
    std::string dir;
    ProfileOverride loadPath;
    explicit Tools(const TempDir& temp, const std::vector<std::string>& names)
        : dir(temp.MakeDir("Load Path")), loadPath(WindowsIniPath("winfile.ini"), "Tamrel", "LoadPath", dir)
    {
        // Each tool name gets its own copy of the recorder, and all of them log to the same file
        // in dir.
        for (const std::string& name : names)
            CopyFileTo(ProgramPath("recorder.exe"), dir + "\\" + name);
    }
    std::string Log() const { return RecorderLogPath(dir); }
};

TEST(PellumarLaunchers, CommandLinesTheToolsReceive)
{
    Fixture fixture;
    fixture.temp.Write("Shell Fixture\\Long Name File.txt", "long");
    Tools tools(fixture.temp, {"diff.exe", "quarn.exe", "zodo.exe"});
    char shortPath[MAX_PATH] = "";
    // If the call fails, shortPath stays empty. If the file system makes no alias, the call
    // returns the long name.
    GetShortPathNameA(fixture.Path("Long Name File.txt").c_str(), shortPath, MAX_PATH);
    std::string alias = shortPath;
    // With no backslash in the text, find_last_of gives npos and npos + 1 wraps to 0, so alias is
    // the whole (possibly empty) text.
    alias = alias.substr(alias.find_last_of('\\') + 1);
    // Without a real alias, the short-form tool is expected to receive the lowered long path.
    // Otherwise it gets the fixture directory plus the lowered alias.
    std::string shortForm = alias.empty() || alias == "Long Name File.txt" ? fixture.Path("long name file.txt")
                                                                           : Lower(fixture.Path(alias));

    Shell shell(fixture.dir);
    shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "long name file.txt", "sub"});
    struct Case {
        const char* select;
        int command;
        std::string line;
    } cases[] = {
        {"long name file.txt", 32774, tools.dir + "\\diff.exe -u " + fixture.Path("long name file.txt")},
        {"long name file.txt", 32777, tools.dir + "\\quarn.exe " + shortForm},
        {"long name file.txt", 32780, tools.dir + "\\zodo.exe /p " + fixture.Path("long name file.txt")},
        {"sub", 32774, tools.dir + "\\diff.exe -u "},
        {"..", 32777, tools.dir + "\\quarn.exe "},
    };
    // count is the running total of recorder entries. Each step waits for one more entry, so every
    // case reads its own command line from the back of the log.
    size_t count = 0;
    for (const Case& c : cases) {
        shell.SelectName(c.select);
        shell.Command(c.command);
        std::vector<RecorderEntry> entries = WaitRecorderEntries(tools.Log(), ++count);
        EXPECT_EQ(Unquoted(entries.back().commandLine), c.line) << c.command;
        // The tool starts in the fixture directory; letter case is ignored in the comparison.
        EXPECT_EQ(Lower(entries.back().directory), Lower(fixture.dir));
    }
    {
        // The editor gets the selected file's full path after its own
        // arguments; with nothing selected, the editor alone.
        ProfileOverride editor(WindowsIniPath("winfile.ini"), "Tamrel", "Editor", tools.dir + "\\zodo.exe -e");
        Shell second(fixture.dir);
        second.SelectName("beta.txt");
        second.Command(ID_FILE_EDITOR);
        std::vector<RecorderEntry> entries = WaitRecorderEntries(tools.Log(), ++count);
        // The full path comes after the editor's own "-e".
        EXPECT_EQ(Unquoted(entries.back().commandLine), tools.dir + "\\zodo.exe -e " + fixture.Path("beta.txt"));
        second.SelectName("sub");
        second.Command(ID_FILE_EDITOR);
        entries = WaitRecorderEntries(tools.Log(), ++count);
        // With a directory selected, the editor runs with its own arguments only, with no trailing
        // blank.
        EXPECT_EQ(Unquoted(entries.back().commandLine), tools.dir + "\\zodo.exe -e");
    }
    shell.Command(32778);   // no olmet.exe in LoadPath
    EXPECT_EQ(shell.Message(), "Error: WinExec failed");
    shell.Command(ID_FILE_SETUP);
    // The setup command likewise finds no program and reports the same failure.
    EXPECT_EQ(shell.Message(), "Error: WinExec failed");
}

TEST(PellumarCal, AKnownMonthAndTheRangeMessages)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    shell.Command(ID_UTILITIES_CAL);
    Window cal = shell.WaitDialog("Cal for Windows");
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The dialog opens on the current local month and year.
    EXPECT_EQ(cal.Child(IDC_CAL_MONTH).Text(), std::to_string(now.wMonth));
    EXPECT_EQ(cal.Child(IDC_CAL_YEAR).Text(), std::to_string(now.wYear));

    cal.Child(IDC_CAL_MONTH).SetText("3");
    cal.Child(IDC_CAL_YEAR).SetText("1996");
    cal.Child(IDOK).Click();
    // OK updates the title and grid in place. WaitText waits for the new title.
    EXPECT_EQ(WaitText(cal.Child(IDC_CAL_TITLE), "March 1996"), "March 1996");
    // The grid itself is checked byte for byte by the unit tests.
    const std::string march1996 = MonthGrid(3, 1996);
    EXPECT_EQ(cal.Child(IDC_CAL_GRID).Text(), march1996);
    EXPECT_TRUE(cal.Visible());   // Update keeps the dialog open

    struct Case {
        const char* month;
        const char* year;
        const char* message;
    } cases[] = {
        {"13", "1996", "Please enter an integer between 1 and 12."},
        {"3", "1969", "Please enter an integer between 1970 and 2035."},
    };
    // Each rejected value gives a message and must leave the March 1996 title and grid as they
    // were. The ranges checked are 1 to 12 for the month and 1970 to 2035 for the year.
    for (const Case& c : cases) {
        cal.Child(IDC_CAL_MONTH).SetText(c.month);
        cal.Child(IDC_CAL_YEAR).SetText(c.year);
        cal.Child(IDOK).Click();
        EXPECT_EQ(shell.Message(), c.message);
        EXPECT_EQ(cal.Child(IDC_CAL_TITLE).Text(), "March 1996");
        EXPECT_EQ(cal.Child(IDC_CAL_GRID).Text(), march1996);
    }
    cal.Child(IDCANCEL).Click();
    cal.WaitGone();
}

TEST(PellumarFiles, MakeChangeIntoAndRemoveADirectory)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    Window dialog = shell.Open(ID_FILE_MAKE_DIR, "Make Directory");
    // The dialog shows the current directory, and the name typed is relative to it.
    EXPECT_EQ(dialog.Child(IDC_CURRENT_DIR).Text(), fixture.dir);
    Submit(dialog, {{IDC_DIR_NAME, "made"}});
    EXPECT_EQ(shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "made", "sub"}).size(), 7u);
    EXPECT_TRUE(DirectoryExists(fixture.Path("made")));

    dialog = shell.Open(ID_FILE_MAKE_DIR, "Make Directory");
    // The same name again fails and the dialog stays open, so the test does not wait for it to
    // close.
    Submit(dialog, {{IDC_DIR_NAME, "made"}}, false);
    EXPECT_EQ(shell.Message(), "Cant create made");

    shell.PostDoubleClick("made");
    // The directory is entered by double click, and the caption shows the full path.
    EXPECT_EQ(shell.WaitCaption(fixture.Path("made")), fixture.Path("made") + kFrameEnd);
    shell.PostDoubleClick("..");
    shell.WaitCaption(fixture.dir);

    shell.SelectName("made");
    dialog = shell.Open(ID_FILE_REMOVE_DIR, "Remove Directory");
    // Remove Directory starts from the selected name.
    EXPECT_EQ(dialog.Child(IDC_DIR_NAME).Text(), "made");
    dialog.Child(IDOK).Click();
    dialog.WaitGone();
    EXPECT_EQ(shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "sub"}).size(), 6u);
    EXPECT_FALSE(DirectoryExists(fixture.Path("made")));

    shell.SelectName("sub");   // not empty
    dialog = shell.Open(ID_FILE_REMOVE_DIR, "Remove Directory");
    dialog.Child(IDOK).Click();
    // Sub still holds inner.txt, so its removal is refused with a message.
    EXPECT_EQ(shell.Message(), "Cant remove sub");
}

TEST(PellumarFiles, CopyAFileAndAPatternIntoADirectory)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    shell.SelectName("gamma.dat");
    Window dialog = shell.Open(ID_FILE_COPY, "Copy File(s)");
    // From starts with the selected file. The target "sub" is typed lower-case even though the
    // directory is "Sub".
    EXPECT_EQ(dialog.Child(IDC_FROM).Text(), "gamma.dat");
    Submit(dialog, {{IDC_TO, "sub"}});
    PollUntil([&] { return FileExists(fixture.Path("Sub\\gamma.dat")); });
    EXPECT_EQ(ReadFileBytes(fixture.Path("Sub\\gamma.dat")), std::string(1000, 'g'));

    dialog = shell.Open(ID_FILE_COPY, "Copy File(s)");
    // A pattern in From copies every match: alpha.txt and Beta.txt, as the later reads check. The
    // poll waits only for beta, and alpha is read right after.
    Submit(dialog, {{IDC_FROM, "*.txt"}, {IDC_TO, "sub"}});
    PollUntil([&] { return FileExists(fixture.Path("Sub\\beta.txt")); });
    EXPECT_EQ(ReadFileBytes(fixture.Path("Sub\\alpha.txt")), "a");
    EXPECT_EQ(ReadFileBytes(fixture.Path("Sub\\beta.txt")), "bb\r\n");

    // Onto itself: refused, the source whole.
    dialog = shell.Open(ID_FILE_COPY, "Copy File(s)");
    // "." as the target means the source's own directory, so the copy would overwrite the file
    // itself.
    Submit(dialog, {{IDC_FROM, "gamma.dat"}, {IDC_TO, "."}}, false);
    EXPECT_EQ(shell.Message(), "cant copy gamma.dat onto itself");
    EXPECT_EQ(ReadFileBytes(fixture.Path("gamma.dat")), std::string(1000, 'g'));
}

TEST(PellumarFiles, DeleteWithConfirmationYesNoCancel)
{
    Fixture fixture;
    fixture.temp.Write("Shell Fixture\\delta.txt", "d");
    Shell shell(fixture.dir);
    Window dialog = shell.Open(ID_FILE_DELETE, "Delete File(s)");
    // Confirmation starts checked.
    EXPECT_TRUE(dialog.Child(IDC_DELETE_CONFIRM).Checked());
    Submit(dialog, {{IDC_DELETE_FILES, "*.txt"}});
    struct Step {
        const char* prompt;
        int answer;
    } steps[] = {
        {"delete file: alpha.txt", IDYES},
        {"delete file: beta.txt", IDNO},
        {"delete file: delta.txt", IDCANCEL},
    };
    // The prompts come one file at a time, in name order, and show lowered names. Yes deletes
    // alpha, No keeps Beta, and Cancel stops before delta.txt is removed.
    for (const Step& step : steps) {
        Window box = shell.process.WaitMessageBox();
        EXPECT_EQ(MessageText(box), step.prompt);
        box.Child(step.answer).Click();
        box.WaitGone();
    }
    PollUntil([&] { return !FileExists(fixture.Path("alpha.txt")); });
    EXPECT_FALSE(FileExists(fixture.Path("alpha.txt")));
    EXPECT_TRUE(FileExists(fixture.Path("Beta.txt")));
    EXPECT_TRUE(FileExists(fixture.Path("delta.txt")));
    // inner.txt in Sub survives, so "*.txt" acts only on the current directory.
    EXPECT_TRUE(FileExists(fixture.Path("Sub\\inner.txt")));
}

TEST(PellumarFiles, RenameFromTheSelectedLongName)
{
    Fixture fixture;
    fixture.temp.Write("Shell Fixture\\Long Name File.txt", "long");
    Shell shell(fixture.dir);
    shell.SelectName("long name file.txt");
    Window dialog = shell.Open(ID_FILE_RENAME, "Rename File or Directory");
    // From starts with the selected, lowered long name, and the rename still finds the file
    // spelled with capitals.
    EXPECT_EQ(dialog.Child(IDC_FROM).Text(), "long name file.txt");
    Submit(dialog, {{IDC_TO, "renamed.txt"}});
    PollUntil([&] { return FileExists(fixture.Path("renamed.txt")); });
    EXPECT_EQ(ReadFileBytes(fixture.Path("renamed.txt")), "long");
    EXPECT_FALSE(FileExists(fixture.Path("Long Name File.txt")));

    dialog = shell.Open(ID_FILE_RENAME, "Rename File or Directory");
    // A name that does not exist gives a message and leaves the dialog open, hence no wait.
    Submit(dialog, {{IDC_FROM, "missing.txt"}, {IDC_TO, "other.txt"}}, false);
    EXPECT_EQ(shell.Message(), "Cannot rename missing.txt");
}

// README and readme side by side, which a drive that tells letter case
// apart (Linux's, under Wine) holds as two files: both are listed as
// "readme", and what the user selected is what the commands act on.
struct TwinFixture {
    Fixture fixture;
    struct Twin {
        const char* name;
        std::string bytes;
    };
    // The sizes are 23 and 7 bytes, which is what LineOf tells the twins apart by.
    std::vector<Twin> twins = {{"README", "the upper-case README\r\n"}, {"readme", "lower\r\n"}};
    bool held = true;
    TwinFixture()
    {
        // held && stops further writes after the first failure.
        for (const Twin& twin : twins)
            held = held && fixture.temp.WriteExact("Shell Fixture\\" + std::string(twin.name), twin.bytes);
        // On a drive that takes both names for one file, the second write replaces the first, so
        // README reads back as "lower\r\n" and held ends up false.
        for (const Twin& twin : twins) {
            std::string bytes;
            held = held && TryReadFileBytes(fixture.Path(twin.name), &bytes) && bytes == twin.bytes;
        }
    }
    // The long line of a twin: "readme" for both, told apart by the size.
    std::string LineOf(const Shell& shell, const Twin& twin) const
    {
        // A leading blank and four trailing blanks bound the size field as the long line lays it
        // out. " 7    " cannot match inside a 1000-byte line, because the 7 must follow a blank.
        std::string size = " " + std::to_string(twin.bytes.size()) + "    ";
        for (const std::string& line : shell.Lines())
            if (Names({"", line}) == std::vector<std::string>{"readme"} && line.find(size) != std::string::npos)
                return line;
        throw AutoError(std::string("no line for ") + twin.name);
    }
    // The names in the fixture directory as the system spells them.
    std::vector<std::string> Entries() const
    {
        // Includes "." and "..". Sorting by byte order puts capitals first: "Beta.txt" and "Sub"
        // come before "alpha.txt".
        std::vector<std::string> names = FilesMatching(fixture.Path("*"));
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The reason given when a test is skipped because the drive holds only one of the twins.
const char kNoTwins[] = "this file system takes README and readme for one file";

// What the file holds that a command line names after the program and its
// flag.
std::string BytesOfArgument(const std::string& commandLine, const std::string& program)
{
    // Everything after the program text, such as "\\zodo.exe ", is taken as the path. Reading that
    // file shows which twin the tool was given, since both names list as "readme".
    std::string line = Unquoted(commandLine);
    size_t at = line.find(program);
    if (at == std::string::npos)
        return "<no " + program + " in " + line + ">";
    std::string path = line.substr(at + program.size());
    std::string bytes;
    return TryReadFileBytes(path, &bytes) ? bytes : "<cannot open " + path + ">";
}

TEST(PellumarCaseTwins, LaunchersAndRunOpenTheSelectedTwin)
{
    TwinFixture twins;
    if (!twins.held)
        GTEST_SKIP() << kNoTwins;
    Tools tools(twins.fixture.temp, {"diff.exe", "quarn.exe", "zodo.exe"});
    Shell shell(twins.fixture.dir);
    shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "readme", "readme", "sub"});
    size_t count = 0;
    // Each twin starts three recorder entries: two launchers and one Run.
    for (const auto& twin : twins.twins) {
        // A full-path launcher, a short-form launcher, and Run with the
        // pager chosen for a file of no association.
        const std::pair<int, const char*> launchers[] = {{32774, "\\diff.exe -u "}, {32777, "\\quarn.exe "}};
        for (const auto& launcher : launchers) {
            // The line is selected again before each command, matched by the twin's size.
            shell.LongList().Select(twins.LineOf(shell, twin));
            shell.Command(launcher.first);
            std::vector<RecorderEntry> entries = WaitRecorderEntries(tools.Log(), ++count);
            EXPECT_EQ(BytesOfArgument(entries.back().commandLine, launcher.second), twin.bytes)
                << twin.name << ": " << entries.back().commandLine;
        }
        shell.LongList().Select(twins.LineOf(shell, twin));
        Window list = shell.LongList();
        PostMessageA(list.Parent().hwnd(),
                     WM_COMMAND,
                     MAKEWPARAM(IDC_LONG_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list.hwnd()));
        Window dialog = shell.WaitDialog("Run Command");
        EXPECT_TRUE(dialog.Child(IDC_RUN_ZODO).Checked());
        dialog.Child(IDOK).Click();
        dialog.WaitGone();
        std::vector<RecorderEntry> entries = WaitRecorderEntries(tools.Log(), ++count);
        EXPECT_EQ(BytesOfArgument(entries.back().commandLine, "\\zodo.exe "), twin.bytes)
            << twin.name << ": " << entries.back().commandLine;
    }
}

TEST(PellumarCaseTwins, DeleteRemovesTheSelectedTwinOnly)
{
    // Each pass builds a fresh fixture, because deleting one twin leaves the pair incomplete for
    // the next pass.
    for (size_t chosen = 0; chosen < 2; ++chosen) {
        TwinFixture twins;
        if (!twins.held)
            GTEST_SKIP() << kNoTwins;
        const auto& twin = twins.twins[chosen];
        const auto& other = twins.twins[1 - chosen];
        Shell shell(twins.fixture.dir);
        shell.WaitNames({".", "..", "alpha.txt", "beta.txt", "gamma.dat", "readme", "readme", "sub"});
        shell.LongList().Select(twins.LineOf(shell, twin));
        Window dialog = shell.Open(ID_FILE_DELETE, "Delete File(s)");
        // OK with the fields as they are, so the delete acts on the selected entry.
        Submit(dialog, {});
        Window box = shell.process.WaitMessageBox();
        // The prompt shows the lowered name for either twin.
        EXPECT_EQ(MessageText(box), "delete file: readme");
        box.Child(IDYES).Click();
        box.WaitGone();
        // Byte order puts ".", "..", "Beta.txt" and "Sub" ahead of the lower-case names, matching
        // what Entries returns.
        std::vector<std::string> left = {".", "..", "Beta.txt", "Sub", "alpha.txt", "gamma.dat", other.name};
        std::sort(left.begin(), left.end());
        std::vector<std::string> names;
        // Polls only on the count; the names are compared afterwards so that a wrong survivor
        // still shows up.
        PollUntil([&] {
            names = twins.Entries();
            return names.size() == left.size();
        });
        EXPECT_EQ(names, left) << twin.name << " selected";
        EXPECT_EQ(ReadFileBytes(twins.fixture.Path(other.name)), other.bytes) << twin.name << " selected";
    }
}

TEST(PellumarFiles, DetailsAgreeWithThePlatform)
{
    Fixture fixture;
    Shell shell(fixture.dir);
    // The first three characters of the fixture path are taken as the drive root, such as "C:\\".
    std::string root = fixture.dir.substr(0, 3);
    DWORD sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
    ASSERT_TRUE(GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &totalClusters));
    // Indexed by GetDriveTypeA's result from 0 to 6. Any larger value is expected to show
    // "Unknown".
    const char* types[] = {"Unknown", "Unknown", "Removable", "Fixed", "Remote", "Cdrom", "Ramdisk"};
    UINT type = GetDriveTypeA(root.c_str());

    Window dialog = shell.Open(ID_FILE_DETAILS, "Drive details....");
    EXPECT_EQ(dialog.Child(IDC_DETAILS_TYPE).Text(), type < 7 ? types[type] : "Unknown");
    EXPECT_EQ(dialog.Child(IDC_DETAILS_CWD).Text(), fixture.dir);
    EXPECT_EQ(dialog.Child(IDC_DETAILS_SECTORS).Text(), std::to_string(sectors));
    EXPECT_EQ(dialog.Child(IDC_DETAILS_BYTES).Text(), std::to_string(bytes));
    EXPECT_EQ(dialog.Child(IDC_DETAILS_TOTAL_CLUSTERS).Text(), std::to_string(totalClusters));
    // Bytes per cluster: for example, 8 sectors of 512 bytes give 4096.
    unsigned long long clusterBytes = static_cast<unsigned long long>(sectors) * bytes;
    // The shift by 20 divides by 1048576 and drops the remainder: 256 clusters of 4096 bytes make
    // 1 MB.
    EXPECT_EQ(dialog.Child(IDC_DETAILS_TOTAL_MB).Text(), std::to_string((clusterBytes * totalClusters) >> 20));
    // Free space moves while other programs write; it is read again here.
    unsigned long long shownFree = std::stoull(dialog.Child(IDC_DETAILS_FREE_CLUSTERS).Text());
    unsigned long long shownFreeMb = std::stoull(dialog.Child(IDC_DETAILS_FREE_MB).Text());
    EXPECT_EQ(shownFreeMb, (clusterBytes * shownFree) >> 20);
    double percent = std::stod(dialog.Child(IDC_DETAILS_PERCENT).Text());
    // Used percentage of all clusters. A total of 0 expects 0.
    double expected = totalClusters ? 100.0 * (totalClusters - shownFree) / totalClusters : 0.0;
    EXPECT_NEAR(percent, expected, 0.006);
    std::string text = dialog.Child(IDC_DETAILS_PERCENT).Text();
    // The size minus the position of the point is 3, so the percentage shows exactly two digits
    // after the point.
    EXPECT_EQ(text.size() - text.find('.'), 3u);
    dialog.Child(IDOK).Click();
    dialog.WaitGone();
}

}
