/*
 * Shared helpers for the end-to-end printing tests. A gtest environment installs the test printer
 * once, and removes it only when installing succeeded. The print helpers redirect the printer's
 * spool file, send the frame the File Print command, confirm the Print dialog and poll the spool
 * file until the parsed PostScript reports itself complete. PrintAndCompare checks the non-empty
 * lines of the frame's Edit control against the non-empty printed rows, in order. The preview
 * helpers press Next Page and wait each time for the page label to change, which is how they count
 * the pages.
 */
#include "print_e2e_support.h"

#include "afxres.h"

namespace print_support {

void PrinterEnvironment::SetUp()
{
    std::string error;
    // The outcome is kept so that TearDown removes only a printer this environment added; a failed
    // install stops SetUp with the error text.
    installed_ = TestPrinter::Install(&error);
    ASSERT_TRUE(installed_) << "cannot add the test printer: " << error;
}

void PrinterEnvironment::TearDown()
{
    if (installed_)
        TestPrinter::Remove();
}

// Lines are split on CR LF only, so a lone LF stays inside a line. For example "a\r\n\r\nb" gives
// {"a", "", "b"}, "a\r\nb\r\n" gives {"a", "b"} with no empty last line, and empty text gives no
// lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Skipping two bytes passes over the CR LF; on the last line, where end is text.size(),
        // start moves past the end and the loop stops.
        start = end + 2;
    }
    return lines;
}

PsDocument WaitSpooled(const std::string& path)
{
    std::string bytes;
    // The spool file may be absent or half written while the job runs, so the test polls until the
    // parse says complete and then parses the bytes of that last successful read again for the
    // result.
    tamrel_auto::WaitUntil(
        [&] { return tamrel_auto::TryReadFileBytes(path, &bytes) && ParsePostScript(bytes).complete; },
        "the print job in " + path);
    return ParsePostScript(bytes);
}

std::vector<std::string> RowTexts(const PsDocument& doc)
{
    std::vector<std::string> rows;
    for (const PsPage& page : doc.pages)
        for (const Row& row : page.Rows())
            rows.push_back(row.text);
    return rows;
}

PsDocument PrintFromMenu(const tamrel_auto::Process& process, const tamrel_auto::Window& frame,
                         const std::string& spool)
{
    using namespace tamrel_auto;
    // The spool target must be set before the menu command, because the job starts as soon as OK
    // is pressed.
    if (!TestPrinter::SpoolTo(spool))
        throw AutoError("cannot spool the test printer to " + spool);
    frame.MenuCommand(ID_FILE_PRINT);
    Window dialog = process.WaitDialog("Print");
    dialog.Child(IDOK).Click();
    dialog.WaitGone();
    return WaitSpooled(spool);
}

void PrintAndCompare(const tamrel_auto::Process& process, const tamrel_auto::Window& frame, const std::string& spool)
{
    using namespace tamrel_auto;
    // The view's text is read before printing, so the comparison uses what the view held when the
    // job was made.
    std::string text = frame.ChildByClass("Edit").Text();
    ASSERT_FALSE(text.empty());
    PsDocument doc = PrintFromMenu(process, frame, spool);
    EXPECT_GE(doc.pages.size(), 1u);
    // Blank lines of the results print as empty rows or not at all; every
    // line with text prints once, in order.
    std::vector<std::string> expected;
    for (const std::string& line : SplitLines(text))
        if (!line.empty())
            expected.push_back(line);
    std::vector<std::string> printed;
    for (const std::string& row : RowTexts(doc))
        if (!row.empty())
            printed.push_back(row);
    EXPECT_EQ(printed, expected);
}

std::string PressAndRead(const tamrel_auto::Window& preview, int button, const std::string& before)
{
    // The page label is read repeatedly after the press. If it never moves away from `before`,
    // WaitUntil fails with a message that names the old text.
    preview.Child(button).Click();
    std::string text;
    tamrel_auto::WaitUntil(
        [&] {
            text = preview.Child(AFX_IDC_PREVIEW_PAGES).Text();
            return text != before;
        },
        "the preview's page text to change from \"" + before + "\"");
    return text;
}

int CountPreviewPages(const tamrel_auto::Window& preview)
{
    // Counting starts at one because the preview must open on "Page 1", which the next check
    // confirms.
    int pages = 1;
    std::string text = preview.Child(AFX_IDC_PREVIEW_PAGES).Text();
    EXPECT_EQ(text, "Page 1");
    // The cap of 50 ends the loop if Next Page never becomes disabled. Each press must move the
    // label to the next number, for example from "Page 2" to "Page 3".
    while (preview.Child(AFX_ID_PREVIEW_NEXT).Enabled() && pages < 50) {
        text = PressAndRead(preview, AFX_ID_PREVIEW_NEXT, text);
        ++pages;
        EXPECT_EQ(text, "Page " + std::to_string(pages));
    }
    return pages;
}

}   // namespace print_support
