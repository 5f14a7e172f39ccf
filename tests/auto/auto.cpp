/*
 * Drives the programs under test from outside on Windows. It starts and watches processes, finds
 * their windows by polling, and reads and works their controls through sent and posted messages.
 * It also saves and restores the files, profile entries and registry keys a test changes. Every
 * wait polls every kPollMs until a condition holds or its timeout runs out, and every failure
 * becomes an AutoError whose text describes the window, file or key involved. ProfileOverride and
 * the snapshots capture state in their constructors and put it back in their destructors, so a
 * test's changes are undone when it leaves their scope.
 */
#include "auto.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tamrel_auto {
namespace {

// Interval between two looks of a wait. Short enough not to slow the tests,
// long enough not to keep the programs under test from running.
constexpr DWORD kPollMs = 15;

// Reads GetLastError when called, so a caller builds the report right after the call that failed,
// before anything else can change the code.
std::string LastErrorText(const char* what)
{
    return std::string(what) + " failed (error " + std::to_string(GetLastError()) + ")";
}

// The # flag adds the 0x prefix only to nonzero values, so zero prints as plain 0.
std::string Hex(ULONG_PTR value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%#llx", static_cast<unsigned long long>(value));
    return buf;
}

// Message text shortened for error reports.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    // Keeps at most the first 120 characters and writes carriage returns and line feeds as
    // escapes, so a report stays on one line. A longer text gets an ellipsis before the closing
    // quote.
    for (char c : text.substr(0, 120)) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    if (text.size() > 120)
        out += "...";
    return out + "\"";
}

}   // namespace

// ---------------------------------------------------------------- waits

bool PollUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        // An exception from done counts as "not yet", so a check may touch a window that does not
        // exist yet. done is tried before the clock is checked, so it runs at least once even with
        // a zero timeout.
        try {
            if (done())
                return true;
        } catch (const std::exception&) {
            // not there yet
        }
        // Unsigned subtraction of tick counts stays right across the wraparound of GetTickCount.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(kPollMs);
    }
}

void WaitUntil(const std::function<bool()>& done, const std::string& what, DWORD timeoutMs)
{
    std::string lastError;
    DWORD start = GetTickCount();
    for (;;) {
        try {
            if (done())
                return;
        } catch (const std::exception& e) {
            // Only the most recent exception text is kept. A later look that returns false without
            // throwing does not clear it, so the report may name an older error.
            lastError = e.what();
        }
        if (GetTickCount() - start >= timeoutMs)
            break;
        Sleep(kPollMs);
    }
    std::string message = "timed out after " + std::to_string(timeoutMs) + " ms waiting for " + what;
    if (!lastError.empty())
        message += " (last error: " + lastError + ")";
    throw AutoError(message);
}

// ---------------------------------------------------------------- files

std::string Lower(std::string text)
{
    // Each char goes through unsigned char first, since a negative char is outside tolower's
    // domain. Only letters of the current C locale change.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ExeDirectory()
{
    char path[MAX_PATH];
    // A result equal to MAX_PATH means the path was cut short, so it is refused along with
    // outright failure.
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        throw AutoError(LastErrorText("GetModuleFileNameA"));
    std::string s(path, n);
    // Drops the file name and the backslash before it. With no backslash, find_last_of gives npos,
    // and substr(0, npos) returns the whole path.
    return s.substr(0, s.find_last_of('\\'));
}

std::string ProgramPath(const std::string& exeName)
{
    // Test programs are looked for beside the running test executable. A missing one throws here,
    // with its path, instead of failing later at the start.
    std::string path = ExeDirectory() + "\\" + exeName;
    if (!FileExists(path))
        throw AutoError("program not built: " + path);
    return path;
}

std::string FullPath(const std::string& path)
{
    char buf[MAX_PATH];
    // On success n counts characters without the terminator. When the buffer is too small, n is
    // the size needed, so n >= MAX_PATH means the path did not fit.
    DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buf, nullptr);
    if (n == 0 || n >= MAX_PATH)
        throw AutoError(LastErrorText("GetFullPathNameA") + " for " + path);
    return std::string(buf, n);
}

bool FileExists(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    // Any failure of the attribute query, such as a missing path, counts as absent. A directory is
    // not a file here.
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool TryReadFileBytes(const std::string& path, std::string* bytes)
{
    // Shared for writing too: the file may be one a program still holds open.
    HANDLE f = CreateFileA(path.c_str(),
                           GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr,
                           OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    // The open's error stays in GetLastError for ReadFileBytes to report.
    if (f == INVALID_HANDLE_VALUE)
        return false;
    // Reads in 64 KiB chunks until ReadFile reports zero bytes, the end of the file.
    std::string out;
    char buf[65536];
    DWORD got = 0;
    bool ok = true;
    for (;;) {
        if (!ReadFile(f, buf, sizeof buf, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        out.append(buf, got);
    }
    CloseHandle(f);
    // On a read error *bytes is left untouched, so a caller sees either the whole file or what it
    // held before.
    if (ok)
        *bytes = std::move(out);
    return ok;
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    // Turns a failed open or read into an AutoError naming the path.
    if (!TryReadFileBytes(path, &bytes))
        throw AutoError(LastErrorText("reading") + ": " + path);
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS creates the file or truncates an existing one, and share mode 0 keeps other
    // openers out while it writes.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        throw AutoError(LastErrorText("creating") + ": " + path);
    DWORD written = 0;
    // An empty string skips WriteFile and leaves written at 0, which matches its size. Otherwise a
    // short write fails the size check below.
    BOOL ok = bytes.empty() || WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    if (!ok || written != bytes.size())
        throw AutoError(LastErrorText("writing") + ": " + path);
}

void WriteSparseFile(const std::string& path, long long size, const std::string& last)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        throw AutoError(LastErrorText("creating") + ": " + path);
    LARGE_INTEGER end, tail;
    end.QuadPart = size;
    // The tail is placed so it ends exactly at size. For example, size 10 and last "ab" puts the
    // two bytes at offsets 8 and 9 after the end has been moved to 10.
    tail.QuadPart = size - static_cast<long long>(last.size());
    DWORD written = 0;
    // Each step runs only if the one before it succeeded, so GetLastError describes the first step
    // that failed.
    BOOL ok = SetFilePointerEx(f, end, nullptr, FILE_BEGIN) && SetEndOfFile(f) &&
              SetFilePointerEx(f, tail, nullptr, FILE_BEGIN) &&
              (last.empty() || WriteFile(f, last.data(), static_cast<DWORD>(last.size()), &written, nullptr));
    std::string error = ok && written == last.size() ? std::string() : LastErrorText("making");
    // The first error is kept. A failure to close is reported only when everything before it
    // worked.
    if (!CloseHandle(f) && error.empty())
        error = LastErrorText("closing");
    if (!error.empty())
        throw AutoError(error + ": " + path);
}

void CopyFileTo(const std::string& from, const std::string& to)
{
    // FALSE lets an existing target be overwritten.
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE))
        throw AutoError(LastErrorText("CopyFileA") + ": " + from + " -> " + to);
}

// ---------------------------------------------------------------- profiles

std::string WindowsIniPath(const std::string& name)
{
    char dir[MAX_PATH];
    UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        throw AutoError(LastErrorText("GetWindowsDirectoryA"));
    std::string s(dir, n);
    // Adds the separator only when it is missing, as when the directory is a drive root returned
    // with its backslash.
    if (s.back() != '\\')
        s += '\\';
    return s + name;
}

// Records whether the section and the key existed and the key's old value, then writes the new
// value. The destructor restores exactly the recorded state.
ProfileOverride::ProfileOverride(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& value)
    : file_(file), section_(section), key_(key)
{
    // The count of characters copied is zero for a section with no entries, so such a section
    // counts as absent, and the destructor would then remove the whole section.
    std::vector<char> buf(32768);
    DWORD n = GetPrivateProfileSectionA(section.c_str(), buf.data(), static_cast<DWORD>(buf.size()), file.c_str());
    hadSection_ = n > 0;
    // Two different defaults tell an absent key from an empty value.
    char a[4096], b[4096];
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "\x01", a, sizeof a, file.c_str());
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "\x02", b, sizeof b, file.c_str());
    // A present key returns its own value under both calls. An absent one returns each call's
    // default, and the two defaults differ. Values are read into 4096-byte buffers.
    hadKey_ = std::string(a) == b;
    if (hadKey_)
        oldValue_ = a;
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()))
        throw AutoError(LastErrorText("WritePrivateProfileStringA") + ": " + file);
}

ProfileOverride::~ProfileOverride()
{
    const char* s = section_.c_str();
    const char* f = file_.c_str();
    // Undoes the override in one of three ways: it puts the old value back, removes only the key
    // when its section was already there, or removes the whole section the override created.
    if (hadKey_)
        WritePrivateProfileStringA(s, key_.c_str(), oldValue_.c_str(), f);
    else if (hadSection_)
        WritePrivateProfileStringA(s, key_.c_str(), nullptr, f);
    else
        WritePrivateProfileStringA(s, nullptr, nullptr, f);
}

// ---------------------------------------------------------------- windows

LRESULT Window::Send(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    // With a timeout, a hung target makes an AutoError after kTimeoutMs instead of blocking the
    // test. The result is the message's own return value.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd_, msg, wParam, lParam, SMTO_NORMAL, kTimeoutMs, &result))
        throw AutoError(LastErrorText(("message " + Hex(msg)).c_str()) + " to " + Describe());
    return static_cast<LRESULT>(result);
}

bool Window::Exists() const
{
    // A null handle counts as gone without asking the system.
    return hwnd_ && IsWindow(hwnd_);
}
bool Window::Visible() const
{
    // IsWindowVisible is true only when the window and every parent above it have WS_VISIBLE.
    return hwnd_ && IsWindowVisible(hwnd_);
}
bool Window::Enabled() const
{
    return hwnd_ && IsWindowEnabled(hwnd_);
}

std::string Window::ClassName() const
{
    char buf[256];
    int n = GetClassNameA(hwnd_, buf, sizeof buf);
    // A failed GetClassNameA returns 0, which gives an empty name.
    return std::string(buf, n > 0 ? n : 0);
}

int Window::Id() const
{
    return GetDlgCtrlID(hwnd_);
}
LONG_PTR Window::Style() const
{
    return GetWindowLongPtrA(hwnd_, GWL_STYLE);
}

DWORD Window::ProcessId() const
{
    DWORD pid = 0;
    // pid stays 0 when the handle is no longer a window.
    GetWindowThreadProcessId(hwnd_, &pid);
    return pid;
}

Window Window::Parent() const
{
    return Window(GetParent(hwnd_));
}

std::string Window::Describe() const
{
    // A destroyed window can be reported only by its handle value.
    if (!Exists())
        return "window " + Hex(reinterpret_cast<ULONG_PTR>(hwnd_)) + " (gone)";
    std::string s = ClassName();
    // Control ids are meaningful only for child windows, so top-level windows show just their
    // class and caption.
    if (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD)
        s += " id " + std::to_string(Id());
    s += " " + Quote(Caption());
    if (!Visible())
        s += " (hidden)";
    return s;
}

std::string Window::Caption() const
{
    std::vector<char> buf(4096);
    // For a window of another process, GetWindowTextA returns the stored caption without sending
    // WM_GETTEXT, so an edit control's contents need Text instead. Captions longer than 4095
    // characters are cut.
    int n = GetWindowTextA(hwnd_, buf.data(), static_cast<int>(buf.size()));
    return std::string(buf.data(), n > 0 ? n : 0);
}

std::string Window::Text() const
{
    // Asks for the length first and sizes the buffer one larger for the terminator. The copy is
    // capped at that length, so if the length was 5, at most 5 characters come back even if the
    // text grew meanwhile.
    LRESULT length = Send(WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> buf(static_cast<size_t>(length) + 1);
    LRESULT n = Send(WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
    return std::string(buf.data(), static_cast<size_t>(std::min<LRESULT>(n, length)));
}

void Window::SetText(const std::string& text) const
{
    // A zero result means the control refused the text, for example an edit whose limit is shorter
    // than the text.
    if (!Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())))
        throw AutoError("WM_SETTEXT refused by " + Describe());
}

std::vector<Window> Window::Children() const
{
    std::vector<Window> out;
    // Only direct children, from the top of the z-order down; Descendants reaches nested windows.
    for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.emplace_back(c);
    return out;
}

namespace {
// Enumeration callbacks are named functions: a lambda has the wrong calling
// convention for 32-bit Windows.
BOOL CALLBACK CollectWindow(HWND h, LPARAM p)
{
    // p carries the output vector through the enumeration. Returning TRUE keeps the enumeration
    // going.
    reinterpret_cast<std::vector<Window>*>(p)->emplace_back(h);
    return TRUE;
}

// Carries the process to match, the visibility filter and the results through the LPARAM of
// EnumWindows.
struct WindowSearch {
    DWORD pid;
    bool visibleOnly;
    std::vector<Window> found;
};

BOOL CALLBACK CollectProcessWindow(HWND h, LPARAM p)
{
    auto* s = reinterpret_cast<WindowSearch*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == s->pid && (!s->visibleOnly || IsWindowVisible(h)))
        s->found.emplace_back(h);
    return TRUE;
}
}   // namespace

std::vector<Window> Window::Descendants() const
{
    std::vector<Window> out;
    // EnumChildWindows walks every level below the window, not just its direct children.
    EnumChildWindows(hwnd_, CollectWindow, reinterpret_cast<LPARAM>(&out));
    return out;
}

Window Window::FindChild(int id) const
{
    // The first direct child with the id wins. A null Window means there is none.
    for (const Window& c : Children())
        if (c.Id() == id)
            return c;
    return Window();
}

Window Window::Child(int id) const
{
    Window c = FindChild(id);
    // The error lists every direct child, so a failing test shows what the window holds instead.
    if (!c) {
        std::string names;
        for (const Window& w : Children())
            names += "\n  " + w.Describe();
        throw AutoError("no control with id " + std::to_string(id) + " in " + Describe() + "; it holds:" + names);
    }
    return c;
}

Window Window::FindChildByClass(const std::string& className) const
{
    // Class names are compared without regard to case. The first match among direct children wins.
    for (const Window& c : Children())
        if (lstrcmpiA(c.ClassName().c_str(), className.c_str()) == 0)
            return c;
    return Window();
}

Window Window::ChildByClass(const std::string& className) const
{
    Window c = FindChildByClass(className);
    if (!c)
        throw AutoError("no " + className + " child in " + Describe());
    return c;
}

// Imitates a button press by posting BN_CLICKED to the parent instead of sending input. No focus
// or on-screen position is needed, and the call returns before the program handles the click.
void Window::Click() const
{
    HWND parent = GetParent(hwnd_);
    if (!parent)
        throw AutoError("cannot click " + Describe() + ": it has no parent");
    if (!PostMessageA(parent, WM_COMMAND, MAKEWPARAM(Id(), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd_)))
        throw AutoError(LastErrorText("posting a click") + " on " + Describe());
}

bool Window::Checked() const
{
    // Only BST_CHECKED counts, so an indeterminate three-state box reads as unchecked.
    return Send(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Sets the state first, so the program's handler reads the new state. The posted click carries
// only the notification and does not toggle the box again.
void Window::SetChecked(bool on) const
{
    Send(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

namespace {
// A Button-class window with one of the radio styles. Check boxes and push buttons in the same
// group are left alone.
bool IsRadio(HWND h)
{
    LONG_PTR type = GetWindowLongPtrA(h, GWL_STYLE) & BS_TYPEMASK;
    char cls[16];
    GetClassNameA(h, cls, sizeof cls);
    return lstrcmpiA(cls, "Button") == 0 && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}
}   // namespace

void Window::SelectRadio() const
{
    // A group runs from a control with WS_GROUP up to the next one.
    HWND first = hwnd_;
    // Walks back to the group's first control, meaning the nearest earlier sibling with WS_GROUP,
    // or the first sibling when none has it.
    while (!(GetWindowLongPtrA(first, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    // Then walks forward up to the next WS_GROUP control and clears every other radio button.
    // BM_SETCHECK does not clear the rest of an automatic group the way a real click does.
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (GetWindowLongPtrA(h, GWL_STYLE) & WS_GROUP))
            break;
        if (h != hwnd_ && IsRadio(h))
            Window(h).Send(BM_SETCHECK, BST_UNCHECKED, 0);
    }
    // The target is checked last, and the click notification then goes to the parent.
    Send(BM_SETCHECK, BST_CHECKED, 0);
    Click();
}

namespace {

// The first n characters of a UTF-16 text in the ANSI code page.
std::string AnsiFromWide(const wchar_t* wide, size_t n)
{
    // Two calls: the first measures the bytes needed, the second converts into a string of that
    // size. Characters with no ANSI form become the code page's default character.
    std::string text;
    // A zero count would fail the size query, so empty input gives an empty string directly.
    if (n > 0) {
        int bytes = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        text.resize(bytes);
        WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(n), &text[0], bytes, nullptr, nullptr);
    }
    return text;
}

}   // namespace

std::vector<std::string> Window::Items() const
{
    // Read as UTF-16 and converted here: Wine answers an ANSI LB_GETTEXT from
    // another process with the list's UTF-16 text unconverted.
    // The program may refill the list between the length and the text of an
    // entry, and the text is copied across whole, so the buffer keeps room for
    // a longer line than the length said.
    LRESULT count = Send(LB_GETCOUNT, 0, 0);
    std::vector<std::string> items;
    std::vector<wchar_t> wide;
    for (LRESULT i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        // A timeout or LB_ERR means the entry is gone, for example because the list shrank during
        // the loop.
        if (!SendMessageTimeoutW(hwnd_, LB_GETTEXTLEN, i, 0, SMTO_NORMAL, kTimeoutMs, &length) ||
            static_cast<LRESULT>(length) == LB_ERR)
            throw AutoError("list entry " + std::to_string(i) + " vanished in " + Describe());
        // The buffer holds at least 32768 wide characters, or the measured length plus one when
        // that is larger. An entry that grew after LB_GETTEXTLEN still fits.
        wide.assign(std::max<size_t>(length + 1, 32768), L'\0');
        DWORD_PTR n = 0;
        if (!SendMessageTimeoutW(
                hwnd_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()), SMTO_NORMAL, kTimeoutMs, &n) ||
            static_cast<LRESULT>(n) == LB_ERR)
            throw AutoError(LastErrorText("LB_GETTEXT") + " in " + Describe());
        // Capped at the measured length, since AnsiFromWide takes a count, not a terminator.
        n = std::min(n, length);
        items.push_back(AnsiFromWide(wide.data(), static_cast<size_t>(n)));
    }
    return items;
}

int Window::SelectedIndex() const
{
    // LB_ERR, as from a single-selection list with nothing selected, becomes -1.
    LRESULT i = Send(LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? -1 : static_cast<int>(i);
}

std::string Window::SelectedItem() const
{
    // Reads the whole list to get one entry. An index beyond the list, after a refill between the
    // two reads, gives empty text.
    int i = SelectedIndex();
    if (i < 0)
        return std::string();
    std::vector<std::string> items = Items();
    return static_cast<size_t>(i) < items.size() ? items[i] : std::string();
}

void Window::Select(const std::string& item) const
{
    std::vector<std::string> items = Items();
    // The match is exact and case-sensitive, and the first of duplicate entries is chosen.
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) {
        std::string all;
        for (const std::string& s : items)
            all += " " + Quote(s);
        throw AutoError("no entry " + Quote(item) + " in " + Describe() + "; entries:" + all);
    }
    WPARAM index = static_cast<WPARAM>(it - items.begin());
    // LB_SETCURSEL does not apply to lists of several selections. Those lists get every entry
    // cleared (-1 means all), this entry set, and the caret moved to it.
    if (Style() & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
        // A list of several selections: this entry alone, with the caret on it,
        // as a plain click leaves it.
        Send(LB_SETSEL, FALSE, -1);
        if (Send(LB_SETSEL, TRUE, static_cast<LPARAM>(index)) == LB_ERR)
            throw AutoError("LB_SETSEL refused by " + Describe());
        Send(LB_SETCARETINDEX, index, FALSE);
    } else if (Send(LB_SETCURSEL, index, 0) == LB_ERR) {
        throw AutoError("LB_SETCURSEL refused by " + Describe());
    }
    // Setting the selection by message sends no notification, so LBN_SELCHANGE is sent to the
    // parent by hand. Because it is sent and not posted, the program has handled it by the time
    // Select returns.
    Parent().Send(WM_COMMAND, MAKEWPARAM(Id(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(hwnd_));
}

void Window::DoubleClick(const std::string& item) const
{
    // Selects first, so the program's double-click handler sees this entry as the selected one.
    // LBN_DBLCLK is then sent and handled before the call returns.
    Select(item);
    Parent().Send(WM_COMMAND, MAKEWPARAM(Id(), LBN_DBLCLK), reinterpret_cast<LPARAM>(hwnd_));
}

void Window::SetItemSelected(int index, bool on) const
{
    // Changes one entry of a multiple-selection list without touching the rest; index -1 applies
    // to every entry.
    if (Send(LB_SETSEL, on ? TRUE : FALSE, index) == LB_ERR)
        throw AutoError("LB_SETSEL refused by " + Describe());
    Parent().Send(WM_COMMAND, MAKEWPARAM(Id(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(hwnd_));
}

std::vector<int> Window::SelectedIndices() const
{
    // LB_GETSELCOUNT gives LB_ERR for a single-selection list. That case and an empty selection
    // both give an empty vector.
    LRESULT n = Send(LB_GETSELCOUNT, 0, 0);
    std::vector<int> indices(n > 0 ? static_cast<size_t>(n) : 0);
    if (n > 0)
        Send(LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(indices.data()));
    return indices;
}

void Window::SetSelection(int start, int end) const
{
    // Character positions; start 0 with end -1 selects the whole text.
    Send(EM_SETSEL, start, end);
}

std::pair<int, int> Window::Selection() const
{
    // EM_GETSEL packs start and end into the low and high words of its result, so positions above
    // 65535 do not fit.
    LRESULT r = Send(EM_GETSEL, 0, 0);
    return {LOWORD(r), HIWORD(r)};
}

int Window::ToolbarButtonState(int commandId) const
{
    // TB_GETSTATE returns -1 for a command the toolbar does not have. The callers below turn that
    // into an error.
    return static_cast<int>(Send(TB_GETSTATE, static_cast<WPARAM>(commandId), 0));
}

bool Window::ToolbarButtonEnabled(int commandId) const
{
    int state = ToolbarButtonState(commandId);
    if (state == -1)
        throw AutoError("no toolbar button " + std::to_string(commandId) + " in " + Describe());
    return (state & TBSTATE_ENABLED) != 0;
}

bool Window::ToolbarButtonChecked(int commandId) const
{
    int state = ToolbarButtonState(commandId);
    if (state == -1)
        throw AutoError("no toolbar button " + std::to_string(commandId) + " in " + Describe());
    return (state & TBSTATE_CHECKED) != 0;
}

void Window::ClickToolbarButton(int commandId) const
{
    // A disabled button is refused, as a real click on it would do nothing. Otherwise BN_CLICKED
    // with the command id is posted to the toolbar's parent, where a toolbar sends its commands.
    if (!ToolbarButtonEnabled(commandId))
        throw AutoError("toolbar button " + std::to_string(commandId) + " is disabled in " + Describe());
    if (!PostMessageA(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd_)))
        throw AutoError(LastErrorText("posting a toolbar click") + " to " + Describe());
}

std::string Window::StatusPaneText(int index) const
{
    // The low word of the result is the pane text's length in characters.
    LRESULT info = Send(SB_GETTEXTLENGTHA, static_cast<WPARAM>(index), 0);
    size_t length = LOWORD(info);
    // SB_GETTEXTA writes through its pointer in the status bar's own process. So a buffer is
    // allocated there, filled, read back with ReadProcessMemory and freed.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, ProcessId());
    if (!process)
        throw AutoError(LastErrorText("opening the process of") + " " + Describe());
    // One more byte for the terminator SB_GETTEXTA writes.
    std::string text(length + 1, '\0');
    void* remote = VirtualAllocEx(process, nullptr, text.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool ok = remote != nullptr;
    if (ok) {
        Send(SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote));
        SIZE_T read = 0;
        ok = ReadProcessMemory(process, remote, &text[0], text.size(), &read) && read == text.size();
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    if (!ok)
        throw AutoError("cannot read status pane " + std::to_string(index) + " of " + Describe());
    // Cuts at the first NUL, which also drops the terminator.
    text.resize(strlen(text.c_str()));
    return text;
}

Window Window::MdiClient() const
{
    return ChildByClass("MDIClient");
}

std::vector<Window> Window::MdiChildren() const
{
    // Only children with a caption count; other windows the client holds are skipped.
    std::vector<Window> children;
    for (const Window& child : MdiClient().Children())
        if (child.Style() & WS_CAPTION)
            children.push_back(child);
    return children;
}

Window Window::MdiActive() const
{
    // WM_MDIGETACTIVE returns the active child's handle, or null when none is active.
    return Window(reinterpret_cast<HWND>(MdiClient().Send(WM_MDIGETACTIVE, 0, 0)));
}

void Window::OpenMenu(char accessKey) const
{
    // SC_KEYMENU with a character in lParam opens the menu that has that access key, as Alt plus
    // the key would. Widening through unsigned char keeps characters above 127 from turning
    // negative.
    if (!PostMessageA(hwnd_, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(static_cast<unsigned char>(accessKey))))
        throw AutoError(LastErrorText("opening a menu") + " of " + Describe());
}

void Window::PressKey(int virtualKey) const
{
    // The scan code goes in bits 16 to 23 and a repeat count of 1 in the low word. The key-up
    // message also sets bits 30 and 31, the previous-state and transition flags.
    UINT scan = MapVirtualKeyA(static_cast<UINT>(virtualKey), 0);
    if (!PostMessageA(hwnd_, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1 | (scan << 16)) ||
        !PostMessageA(hwnd_, WM_KEYUP, static_cast<WPARAM>(virtualKey), 1 | (scan << 16) | 0xC0000000))
        throw AutoError(LastErrorText("posting a key") + " to " + Describe());
}

RECT RectIn(const Window& window, const Window& parent)
{
    RECT rect = {};
    GetWindowRect(window.hwnd(), &rect);
    // The window's screen rectangle, mapped into the parent's client coordinates. A null source
    // means screen coordinates, and the two corners are mapped as two POINTs.
    MapWindowPoints(nullptr, parent.hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Window::MenuCommand(int id) const
{
    // A high word of 0 marks a command from a menu, 1 one from an accelerator. lParam 0 says no
    // control sent it.
    if (!PostMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(id, 0), 0))
        throw AutoError(LastErrorText("posting a command") + " to " + Describe());
}

void Window::AcceleratorCommand(int id) const
{
    if (!PostMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(id, 1), 0))
        throw AutoError(LastErrorText("posting an accelerator") + " to " + Describe());
}

void Window::PostClose() const
{
    // Posted, so it returns before the program reacts. WaitGone waits for the window to go.
    if (!PostMessageA(hwnd_, WM_CLOSE, 0, 0))
        throw AutoError(LastErrorText("posting WM_CLOSE") + " to " + Describe());
}

void Window::WaitGone(DWORD timeoutMs) const
{
    // Describe runs before the wait, while the window can still be described.
    std::string what = Describe() + " to close";
    // A window that is only hidden counts as gone, just as a destroyed one does.
    WaitUntil([&] { return !IsWindow(hwnd_) || !IsWindowVisible(hwnd_); }, what, timeoutMs);
}

namespace {
bool IsAnswerId(int id)
{
    // The button ids of a standard message box's answers.
    switch (id) {
    case IDOK:
    case IDCANCEL:
    case IDABORT:
    case IDRETRY:
    case IDIGNORE:
    case IDYES:
    case IDNO:
    case IDHELP:
    case IDTRYAGAIN:
    case IDCONTINUE:
        return true;
    default:
        return false;
    }
}
}   // namespace

bool IsMessageBox(const Window& window)
{
    // #32770 is the system's dialog class. A dialog with any child other than a static control or
    // an answer button is not taken for a message box.
    if (window.ClassName() != "#32770")
        return false;
    // A box must have at least one answer button, so a dialog of static text alone does not count.
    bool hasButton = false;
    for (const Window& c : window.Children()) {
        std::string cls = c.ClassName();
        if (lstrcmpiA(cls.c_str(), "Button") == 0) {
            if (!IsAnswerId(c.Id()))
                return false;
            hasButton = true;
        } else if (lstrcmpiA(cls.c_str(), "Static") != 0) {
            return false;
        }
    }
    return hasButton;
}

std::string MessageText(const Window& box)
{
    // The two ids 0xFFFF and 100 are tried first, each taken only if it is a static control.
    for (int id : {0xFFFF, 100}) {
        Window c = box.FindChild(id);
        if (c && lstrcmpiA(c.ClassName().c_str(), "Static") == 0)
            return c.Text();
    }
    // Otherwise the first static control that is not an icon and has text is used.
    for (const Window& c : box.Children()) {
        if (lstrcmpiA(c.ClassName().c_str(), "Static") != 0)
            continue;
        if ((c.Style() & SS_TYPEMASK) == SS_ICON)
            continue;
        std::string t = c.Text();
        if (!t.empty())
            return t;
    }
    throw AutoError("no message text in " + box.Describe());
}

namespace {
// The name field: a combo box (cmb13) in the explorer layout, an edit (edt1)
// in the older one. A combo box answers WM_GETTEXT and WM_SETTEXT for its
// edit.
Window FileNameField(const Window& fileDialog)
{
    // The explorer layout's field is looked for first, then the older one. A dialog with neither
    // throws.
    Window name = fileDialog.FindChild(0x47C);
    if (!name)
        name = fileDialog.FindChild(0x480);
    if (!name)
        throw AutoError("no file name field in " + fileDialog.Describe());
    return name;
}
}   // namespace

void ChooseFile(const Window& fileDialog, const std::string& path)
{
    // Types the path into the name field, then posts a click on OK. The dialog acts on it after
    // this returns, so callers wait for the dialog to go.
    FileNameField(fileDialog).SetText(path);
    fileDialog.Child(IDOK).Click();
}

std::string FileDialogName(const Window& fileDialog)
{
    return FileNameField(fileDialog).Text();
}

// ---------------------------------------------------------------- processes

namespace {
// The file name of the program a command line starts: its first word, or
// the quoted text it begins with, less the directory.
std::string ProgramName(const std::string& commandLine)
{
    std::string path;
    // A quoted start takes the text up to the closing quote, or the rest of the line when there is
    // none. For "C:\a b\x.exe" -y this gives C:\a b\x.exe, and then x.exe.
    if (!commandLine.empty() && commandLine[0] == '"')
        path = commandLine.substr(1, commandLine.find('"', 1) - 1);
    else
        path = commandLine.substr(0, commandLine.find_first_of(" \t"));
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Exception codes of the error severity in the system's own facility, and
// the breakpoint of a debug trap: what a process ends with when an exception
// reaches no handler. Programs that exit on their own return small numbers.
bool IsExceptionCode(DWORD code)
{
    // 0xC0000005 passes the mask, while an exit code of 3 does not.
    return (code & 0xFFFF0000u) == 0xC0000000u || code == 0x80000003u;
}

const char* ExceptionName(DWORD code)
{
    // Only these codes get a name; for any other, the report shows just the number.
    switch (code) {
    case 0xC0000005u:
        return "access violation";
    case 0xC00000FDu:
        return "stack overflow";
    case 0xC000001Du:
        return "illegal instruction";
    case 0xC0000094u:
        return "integer division by zero";
    case 0xC0000374u:
        return "heap corruption";
    case 0xC0000409u:
        return "stack buffer overrun";
    case 0x80000003u:
        return "breakpoint";
    default:
        return nullptr;
    }
}
}   // namespace

Process Process::Start(const std::string& commandLine, const std::string& directory)
{
    // CreateProcessA may write into its command line, so it gets a writable copy ending in a NUL.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // Under load Wine now and then refuses a process start with an internal
    // error that the next try does not meet; only that error is tried again.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessA(nullptr,
                           line.data(),
                           nullptr,
                           nullptr,
                           FALSE,
                           0,
                           nullptr,
                           directory.empty() ? nullptr : directory.c_str(),
                           &si,
                           &pi))
            break;
        // Only ERROR_INTERNAL_ERROR is retried, at most five tries in all, waiting 200, 400, 600
        // and then 800 ms between them. Any other failure, or a fifth failure, throws at once.
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 5)
            throw AutoError(LastErrorText("CreateProcessA") + ": " + commandLine + " in " + directory);
        Sleep(200 * attempt);
    }
    // The thread handle is not needed. The process handle stays open for Running, WaitExit and the
    // exit code.
    CloseHandle(pi.hThread);
    return Process(pi.hProcess, pi.dwProcessId, ProgramName(commandLine));
}

Process Process::Launch(const std::string& exePath, const std::string& tail, const std::string& directory)
{
    // The executable path is quoted so spaces in it survive. The arguments are appended as given.
    std::string line = "\"" + exePath + "\"";
    if (!tail.empty())
        line += " " + tail;
    return Start(line, directory);
}

Process::Process(Process&& other) noexcept : handle_(other.handle_), pid_(other.pid_), name_(std::move(other.name_))
{
    // The moved-from object holds no handle, so its destructor terminates nothing.
    other.handle_ = nullptr;
    other.pid_ = 0;
}

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        // Close first ends and releases any process this object held.
        Close();
        handle_ = other.handle_;
        pid_ = other.pid_;
        name_ = std::move(other.name_);
        other.handle_ = nullptr;
        other.pid_ = 0;
    }
    return *this;
}

Process::~Process()
{
    // A process still running when its Process goes away is terminated.
    Close();
}

void Process::Close()
{
    if (!handle_)
        return;
    // Terminates with exit code 1, then waits up to kTimeoutMs so the process has ended before its
    // handle closes.
    if (Running()) {
        TerminateProcess(handle_, 1);
        WaitForSingleObject(handle_, kTimeoutMs);
    }
    CloseHandle(handle_);
    handle_ = nullptr;
}

bool Process::Running() const
{
    // A zero-timeout wait: WAIT_TIMEOUT means the process has not ended.
    return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

bool Process::WaitExit(DWORD timeoutMs)
{
    if (!handle_)
        return true;
    // Returns false on timeout. A process that ended with an exception code throws its crash
    // report instead of returning true. Without a handle it counts as ended.
    if (WaitForSingleObject(handle_, timeoutMs) != WAIT_OBJECT_0)
        return false;
    if (Crashed())
        throw AutoError(CrashReport());
    return true;
}

bool Process::Crashed() const
{
    // Judged by the exit code alone, so a program that exits on its own with such a code also
    // counts.
    return handle_ && !Running() && IsExceptionCode(ExitCode());
}

std::string Process::CrashReport() const
{
    if (!Crashed())
        return std::string();
    DWORD code = ExitCode();
    char hex[16];
    // The exit code as eight hex digits, for example 0xC0000005, with a name added when
    // ExceptionName knows the code.
    snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    std::string report = name_ + " crashed: exception " + hex;
    if (const char* name = ExceptionName(code))
        report += std::string(" (") + name + ")";
    return report;
}

DWORD Process::ExitCode() const
{
    // Stays STILL_ACTIVE when there is no handle, the same value GetExitCodeProcess gives for a
    // running process.
    DWORD code = STILL_ACTIVE;
    if (handle_)
        GetExitCodeProcess(handle_, &code);
    return code;
}

void Process::Kill()
{
    // Like Close, but the handle stays, so the exit code can still be read afterwards.
    if (Running()) {
        TerminateProcess(handle_, 1);
        WaitForSingleObject(handle_, kTimeoutMs);
    }
}

std::vector<Window> Process::Windows(bool visibleOnly) const
{
    WindowSearch search{pid_, visibleOnly, {}};
    // EnumWindows visits only top-level windows, not their children.
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Process::DescribeWindows() const
{
    std::string s = "process " + std::to_string(pid_) + (Running() ? "" : " (ended)") + " has windows:";
    for (const Window& w : Windows(false))
        s += "\n  " + w.Describe();
    return s;
}

Window Process::WaitWindow(const std::function<bool(const Window&)>& match, const std::string& what,
                           DWORD timeoutMs) const
{
    Window found;
    bool ok = PollUntil(
        [&] {
            // Only visible top-level windows of this process are tried, and the first match in
            // enumeration order wins. An ended process ends the poll early as a success, so found
            // decides what comes next.
            for (const Window& w : Windows(true)) {
                if (match(w)) {
                    found = w;
                    return true;
                }
            }
            // A program that has ended will never show the window.
            return !Running();
        },
        timeoutMs);
    // A crash is reported before the timeout message, since it explains why nothing came.
    if (!found && Crashed())
        throw AutoError(CrashReport() + " while the test waited for " + what);
    if (!ok || !found)
        throw AutoError("no " + what + " within " + std::to_string(timeoutMs) + " ms; " + DescribeWindows());
    return found;
}

Window Process::WaitDialog(const std::string& caption, DWORD timeoutMs) const
{
    // Needs the exact caption on a dialog-class window; a message box with that caption also
    // matches.
    return WaitWindow([&](const Window& w) { return w.ClassName() == "#32770" && w.Caption() == caption; },
                      "dialog " + Quote(caption),
                      timeoutMs);
}

Window Process::WaitOwnDialog(const std::string& caption, DWORD timeoutMs) const
{
    // The same as WaitDialog, but skips windows shaped like a message box.
    return WaitWindow(
        [&](const Window& w) { return w.ClassName() == "#32770" && w.Caption() == caption && !IsMessageBox(w); },
        "dialog " + Quote(caption) + " (not a message box)",
        timeoutMs);
}

Window Process::WaitMessageBox(DWORD timeoutMs) const
{
    return WaitWindow(IsMessageBox, "message box", timeoutMs);
}

Window Process::WaitFrame(const std::string& captionEnd, DWORD timeoutMs) const
{
    // Any visible non-dialog window whose caption ends with captionEnd; for example, " - View"
    // matches "a.txt - View".
    return WaitWindow(
        [&](const Window& w) {
            if (w.ClassName() == "#32770")
                return false;
            std::string c = w.Caption();
            return c.size() >= captionEnd.size() &&
                   c.compare(c.size() - captionEnd.size(), captionEnd.size(), captionEnd) == 0;
        },
        "main window ending in " + Quote(captionEnd),
        timeoutMs);
}

Window Process::WaitMdiFrame(DWORD timeoutMs) const
{
    return WaitWindow([](const Window& w) { return w.ClassName() != "#32770" && w.FindChildByClass("MDIClient"); },
                      "frame of multiple documents",
                      timeoutMs);
}

// ---------------------------------------------------------------- clipboard

namespace {
void OpenClipboardWaiting(DWORD timeoutMs)
{
    // OpenClipboard fails while another program holds the clipboard, so opening is retried until
    // it succeeds or times out. The null owner ties it to no window.
    WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, "the clipboard to be free", timeoutMs);
}
}   // namespace

std::string ClipboardText(DWORD timeoutMs)
{
    OpenClipboardWaiting(timeoutMs);
    std::string text;
    // With no text format on the clipboard, the result is empty.
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            // Copied up to the first NUL.
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

void EmptyClipboardNow(DWORD timeoutMs)
{
    OpenClipboardWaiting(timeoutMs);
    EmptyClipboard();
    CloseClipboard();
}

void SetClipboardText(const std::string& text, DWORD timeoutMs)
{
    OpenClipboardWaiting(timeoutMs);
    EmptyClipboard();
    // The clipboard takes movable global memory, and the copy includes the terminator.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char* p = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    bool placed = false;
    if (p) {
        memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        placed = SetClipboardData(CF_TEXT, block) != nullptr;
    }
    // After SetClipboardData succeeds the system owns the block, so it is freed here only when it
    // was not placed.
    if (block && !placed)
        GlobalFree(block);
    CloseClipboard();
    if (!placed)
        throw AutoError("could not put text on the clipboard");
}

// ---------------------------------------------------------------- recorder

std::string RecorderLogPath(const std::string& directory)
{
    return directory + "\\recorder.log";
}

// Each entry is three fields, each written as its length in decimal, a
// colon, the bytes and a line feed: command line, tail, current directory.
std::vector<RecorderEntry> ReadRecorderLog(const std::string& logPath)
{
    std::vector<RecorderEntry> entries;
    std::string log;
    // A missing or unreadable log gives no entries, so a caller can poll before the first entry is
    // written.
    if (!TryReadFileBytes(logPath, &log))
        return entries;
    size_t pos = 0;
    // Parses length:bytes followed by a line feed at pos; "3:abc\n" gives abc and moves pos past
    // the line feed. A missing colon, an empty or non-digit length, or no line feed right after
    // the bytes refuses the field.
    auto field = [&](std::string* out) {
        size_t colon = log.find(':', pos);
        if (colon == std::string::npos || colon == pos)
            return false;
        size_t length = 0;
        for (size_t i = pos; i < colon; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(log[i])))
                return false;
            length = length * 10 + (log[i] - '0');
        }
        // The bytes and the line feed after them must both lie within the log before anything is
        // taken.
        if (colon + 1 + length + 1 > log.size() || log[colon + 1 + length] != '\n')
            return false;
        *out = log.substr(colon + 1, length);
        pos = colon + 1 + length + 1;
        return true;
    };
    // Stops at the first incomplete entry, so a log still being written is read up to its last
    // whole entry.
    for (;;) {
        RecorderEntry e;
        if (!field(&e.commandLine) || !field(&e.tail) || !field(&e.directory))
            break;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<RecorderEntry> WaitRecorderEntries(const std::string& logPath, size_t count, DWORD timeoutMs)
{
    std::vector<RecorderEntry> entries;
    WaitUntil(
        [&] {
            // Rereads the whole log at each look, and returns the entries of the last read, which
            // may be more than count.
            entries = ReadRecorderLog(logPath);
            return entries.size() >= count;
        },
        std::to_string(count) + " entries in " + logPath,
        timeoutMs);
    return entries;
}

// ---------------------------------------------------------------- test helpers

std::string WaitText(const Window& w, const std::string& expected, DWORD timeoutMs)
{
    std::string text;
    // Returns the last text read even on timeout, so the caller can compare and report it. A read
    // that throws counts as a miss and keeps the text read before.
    PollUntil(
        [&] {
            text = w.Text();
            return text == expected;
        },
        timeoutMs);
    return text;
}

std::string AnswerMessageBox(const Process& process)
{
    // Reads the text before clicking OK, since the box is gone afterwards, and returns only once
    // the box has closed.
    Window box = process.WaitMessageBox();
    std::string text = MessageText(box);
    box.Child(IDOK).Click();
    box.WaitGone();
    return text;
}

std::string ReadDialogField(const Process& process, const Window& target, int commandId, const std::string& caption,
                            int fieldId)
{
    // Opens the dialog through its command, reads one control's text, and closes the dialog with
    // Cancel.
    target.MenuCommand(commandId);
    Window dialog = process.WaitDialog(caption);
    std::string text = dialog.Child(fieldId).Text();
    dialog.Child(IDCANCEL).Click();
    dialog.WaitGone();
    return text;
}

namespace {

struct OtherBoxSearch {
    // Windows of this process are skipped, so a test can find a box shown by some other program.
    DWORD exceptPid;
    std::string fragment;   // lower case
    Window found;
};

BOOL CALLBACK FindOtherProcessBox(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<OtherBoxSearch*>(param);
    Window w(hwnd);
    // Skips the excluded process, hidden windows and anything not shaped like a message box.
    if (w.ProcessId() == search->exceptPid || !w.Visible() || !IsMessageBox(w))
        return TRUE;
    if (Lower(MessageText(w)).find(search->fragment) == std::string::npos)
        return TRUE;
    search->found = w;
    // Returning FALSE stops EnumWindows at the first box whose text holds the fragment in any
    // case.
    return FALSE;
}

}   // namespace

Window WaitOtherProcessMessageBox(DWORD exceptPid, const std::string& fragment, DWORD timeoutMs)
{
    OtherBoxSearch search{exceptPid, Lower(fragment), Window()};
    bool ok = PollUntil(
        [&] {
            // found is set only on a match, so a poll that found nothing leaves it null.
            EnumWindows(FindOtherProcessBox, reinterpret_cast<LPARAM>(&search));
            return static_cast<bool>(search.found);
        },
        timeoutMs);
    if (!ok)
        throw AutoError("no message box of another program holding " + Quote(fragment) + " within " +
                        std::to_string(timeoutMs) + " ms");
    return search.found;
}

void EndProcessOf(const Window& window)
{
    // For a process the test did not start itself. It is opened only to terminate it and wait for
    // its end.
    HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, window.ProcessId());
    if (!h)
        return;   // gone already
    TerminateProcess(h, 1);
    WaitForSingleObject(h, kTimeoutMs);
    CloseHandle(h);
}

std::vector<std::string> FilesMatching(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    // Gives bare names without the directory, as FindFirstFileA reports them. A pattern that
    // matches nothing gives an empty list, and matching directories are included.
    HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

PagerStandIn::PagerStandIn(const TempDir& temp)
    : dir(temp.MakeDir("LoadPath")), loadPath(WindowsIniPath("winfile.ini"), "Tamrel", "LoadPath", dir)
{
    // Sets LoadPath in the Tamrel section of winfile.ini to a fresh directory holding a copy of
    // the recorder named zodo.exe. Starting zodo.exe from that directory therefore runs the
    // recorder, and the setting is undone when the object goes.
    CopyFileTo(ProgramPath("recorder.exe"), dir + "\\zodo.exe");
}

// ---------------------------------------------------------------- saved state

FileSnapshot::FileSnapshot(const std::string& path) : path_(path)
{
    // Records whether the file could be read, and its bytes.
    existed_ = TryReadFileBytes(path, &bytes_);
}

FileSnapshot::~FileSnapshot()
{
    // Attributes are reset first, so a file a test made read-only can still be rewritten or
    // deleted.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    try {
        if (existed_)
            WriteFileBytes(path_, bytes_);
        else
            DeleteFileA(path_.c_str());
    } catch (const std::exception&) {
        // A destructor cannot report; the next test sees the damage.
    }
}

namespace {

RegistrySnapshot::Key ReadRegistryKey(HKEY key)
{
    // Copies a key's values and, recursively, its subkeys into memory.
    RegistrySnapshot::Key saved;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        DWORD nameSize = sizeof name, type = 0, dataSize = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS)
            break;
        std::string data(dataSize, '\0');
        // The first call asks only for the data size and overwrote nameSize with the name's
        // length, so nameSize is reset before the second call.
        nameSize = sizeof name;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &dataSize) !=
            ERROR_SUCCESS)
            break;
        data.resize(dataSize);
        saved.values.push_back({std::string(name, nameSize), type, data});
    }
    // Subkeys that cannot be opened are skipped and not saved.
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS)
            continue;
        saved.subkeys.emplace_back(std::string(name, nameSize), ReadRegistryKey(sub));
        RegCloseKey(sub);
    }
    return saved;
}

void WriteRegistryKey(HKEY root, const std::string& path, const RegistrySnapshot::Key& saved)
{
    HKEY key = nullptr;
    // Creates the key if needed and writes each saved value, then each subkey under path plus its
    // name. A key that cannot be created is skipped with everything below it.
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const RegistrySnapshot::Value& v : saved.values)
        RegSetValueExA(key,
                       v.name.c_str(),
                       0,
                       v.type,
                       reinterpret_cast<const BYTE*>(v.data.data()),
                       static_cast<DWORD>(v.data.size()));
    RegCloseKey(key);
    for (const auto& sub : saved.subkeys)
        WriteRegistryKey(root, path + "\\" + sub.first, sub.second);
}

}   // namespace

RegistrySnapshot::RegistrySnapshot(HKEY root, const std::string& path) : root_(root), path_(path)
{
    HKEY key = nullptr;
    // When the key cannot be opened, existed_ is false, and the destructor only deletes.
    existed_ = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (existed_) {
        saved_ = ReadRegistryKey(key);
        RegCloseKey(key);
    }
}

RegistrySnapshot::~RegistrySnapshot()
{
    // Deletes whatever the test left under the path, then rebuilds the saved tree, so keys and
    // values the test added are gone too.
    DeleteRegistryTree(root_, path_);
    if (existed_)
        WriteRegistryKey(root_, path_, saved_);
}

bool RegistryKeyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool RegistryDefaultValue(HKEY root, const std::string& path, std::string* value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = 0;
    // A null value name reads the key's default value. The first call measures it, and the second
    // reads it.
    LONG error = RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size);
    std::string data(size, '\0');
    if (error == ERROR_SUCCESS)
        error = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
    RegCloseKey(key);
    if (error != ERROR_SUCCESS)
        return false;
    data.resize(size);
    // Trailing NULs of a string type are dropped, so "abc" stored with its terminator reads as
    // abc.
    while (!data.empty() && data.back() == '\0')
        data.pop_back();
    *value = data;
    return true;
}

void SetRegistryDefaultValue(HKEY root, const std::string& path, const std::string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw AutoError("cannot create registry key " + path);
    // The size includes the terminator, as REG_SZ data is stored with it.
    LONG error = RegSetValueExA(
        key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    if (error != ERROR_SUCCESS)
        throw AutoError("cannot set registry key " + path);
}

bool DeleteRegistryTree(HKEY root, const std::string& path)
{
    // The results of both deletions are ignored. Success is judged by the key no longer opening,
    // so a key that was already absent also gives true.
    RegDeleteTreeA(root, path.c_str());
    RegDeleteKeyA(root, path.c_str());
    return !RegistryKeyExists(root, path);
}

std::string AnswerMessageBox(const Process& process, int buttonId)
{
    // Like the one-argument form, but clicks the button with buttonId, such as IDNO.
    Window box = process.WaitMessageBox();
    std::string text = MessageText(box);
    box.Child(buttonId).Click();
    box.WaitGone();
    return text;
}

// ---------------------------------------------------------------- combo boxes

namespace {

LRESULT SendToCombo(const Window& combo, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    // The W variant, so CB_GETLBTEXT fills the buffer with UTF-16 text. A timeout becomes an
    // AutoError.
    if (!SendMessageTimeoutW(combo.hwnd(), msg, wParam, lParam, SMTO_NORMAL, kTimeoutMs, &result))
        throw AutoError(LastErrorText("message to combo box") + " in " + combo.Describe());
    return static_cast<LRESULT>(result);
}

}   // namespace

std::vector<std::string> ComboItems(const Window& combo)
{
    // Read as UTF-16, as the list box entries are (see Window::Items).
    LRESULT count = SendToCombo(combo, CB_GETCOUNT, 0, 0);
    std::vector<std::string> items;
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendToCombo(combo, CB_GETLBTEXTLEN, i, 0);
        if (length == CB_ERR)
            throw AutoError("combo entry " + std::to_string(i) + " vanished in " + combo.Describe());
        // 1024 extra characters leave room for an entry that grew after CB_GETLBTEXTLEN. The count
        // is capped at the measured length below.
        std::vector<wchar_t> wide(static_cast<size_t>(length) + 1024, L'\0');
        LRESULT n = SendToCombo(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
        if (n == CB_ERR)
            throw AutoError("CB_GETLBTEXT refused by " + combo.Describe());
        n = std::min(n, length);
        items.push_back(AnsiFromWide(wide.data(), static_cast<size_t>(n)));
    }
    return items;
}

int ComboSelectedIndex(const Window& combo)
{
    LRESULT i = SendToCombo(combo, CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? -1 : static_cast<int>(i);
}

LRESULT ComboItemData(const Window& combo, int index)
{
    // The value the program stored with the entry. CB_ERR for a bad index is passed on as it is.
    return SendToCombo(combo, CB_GETITEMDATA, index, 0);
}

void SelectComboItem(const Window& combo, int index)
{
    if (SendToCombo(combo, CB_SETCURSEL, index, 0) == CB_ERR)
        throw AutoError("CB_SETCURSEL " + std::to_string(index) + " refused by " + combo.Describe());
    // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the parent and handled
    // before this returns.
    SendToCombo(
        combo.Parent(), WM_COMMAND, MAKEWPARAM(combo.Id(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.hwnd()));
}

// ---------------------------------------------------------------- profiles

std::string ProfileValue(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& fallback)
{
    std::vector<char> buffer(4096);
    // Returns fallback when the key is absent. n excludes the terminator, and values longer than
    // 4095 characters are cut.
    DWORD n = GetPrivateProfileStringA(
        section.c_str(), key.c_str(), fallback.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    return std::string(buffer.data(), n);
}

std::vector<std::string> ProfileKeysInOrder(const std::string& file)
{
    // Reads the file as text to keep entries in their written order. Each entry becomes
    // section/key, for example Tamrel/LoadPath, and an unreadable file gives an empty list.
    std::vector<std::string> keys;
    std::string bytes;
    if (!TryReadFileBytes(file, &bytes))
        return keys;
    std::string section;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // Trailing carriage returns and spaces are trimmed, then leading blanks. Lines left empty
        // are skipped.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        line = line.substr(first);
        if (line[0] == '[') {
            // A header without a closing bracket makes find return npos, and npos - 1 takes the
            // rest of the line.
            section = line.substr(1, line.find(']') - 1);
        } else if (line[0] != ';') {
            std::string key = line.substr(0, line.find('='));
            while (!key.empty() && key.back() == ' ')
                key.pop_back();
            // Keys before any header get an empty section, as in /key.
            keys.push_back(section + "/" + key);
        }
    }
    return keys;
}

std::vector<DWORD> Pixels(HDC source, int x, int y, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so the first row returned is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    // GdiFlush makes sure the BitBlt has finished before the bits are read.
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits),
                              static_cast<const DWORD*>(bits) + static_cast<size_t>(width) * height);
    // The unused high byte is cleared, so each pixel compares equal to a plain 0x00RRGGBB colour.
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return pixels;
}

}   // namespace tamrel_auto
