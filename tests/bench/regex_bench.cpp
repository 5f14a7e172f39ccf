// Matching speed of compiled expressions over a large generated text: a
// literal, a class with closures, and a back-reference, in lines per second;
// then expressions of many closures, of intervals and of back-references
// over one long line each, where a matcher that tried every way would back
// off without end, in milliseconds a line. It is a measurement, not a test.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "regex.h"

namespace {

const int kLines = 200000;
const double kMinSeconds = 1.0;

// Deterministic text, so runs compare: lines of 40 to 120 characters made of
// words, capitalised words, numbers and now and then the literal searched for.
std::vector<std::string> GenerateText()
{
    static const char* const kWords[] = {
        "the",      "quick", "brown", "fox",    "jumps",   "over",   "lazy", "dog",  "reading", "writing",
        "matching", "line",  "file",  "search", "pattern", "engine", "text", "byte", "code",    "window",
    };
    const int wordCount = sizeof kWords / sizeof kWords[0];
    unsigned long state = 12345;
    auto next = [&state](unsigned long bound) {
        state = state * 6364136223846793005UL + 1442695040888963407UL;
        return static_cast<unsigned long>((state >> 33) % bound);
    };

    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        std::string line;
        const size_t target = 40 + next(81);
        while (line.size() < target) {
            if (!line.empty())
                line += ' ';
            unsigned long pick = next(100);
            if (pick < 2) {
                line += "needle";
            } else if (pick < 12) {
                line += std::to_string(next(100000));
            } else {
                std::string word = kWords[next(wordCount)];
                if (pick < 22)
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
                line += word;
                if (pick >= 95) {   // a doubled word now and then
                    line += ' ';
                    line += word;
                }
            }
        }
        lines.push_back(line);
    }
    return lines;
}

void Compile(const char* name, const char* expression, char (&code)[REGEX_CODE_SIZE])
{
    if (RegexCompile(expression, code, code + sizeof code, 0) == nullptr) {
        std::fprintf(stderr, "%s: expression does not compile\n", name);
        std::exit(1);
    }
}

// Does the work again and again until `least` seconds have gone by;
// returns the seconds and how many times it was done.
template <class Work>
double Repeat(double least, long* times, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    *times = 0;
    do {
        work();
        ++*times;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (seconds < least);
    return seconds;
}

void Measure(const char* name, const char* expression, const std::vector<std::string>& lines)
{
    char code[REGEX_CODE_SIZE] = {};
    Compile(name, expression, code);
    long matches = 0;
    long passes = 0;
    const double seconds = Repeat(kMinSeconds, &passes, [&] {
        for (const std::string& line : lines)
            matches += RegexStep(line.c_str(), code) == REGEX_MATCH;
    });
    std::printf("%-18s %-26s %12.0f lines/s  (%ld of %zu lines match)\n",
                name,
                expression,
                static_cast<double>(passes) * static_cast<double>(lines.size()) / seconds,
                matches / passes,
                lines.size());
}

// One long line matched over and over for at least half a second.
void MeasureLine(const char* name, const char* expression, const char* shown, const std::string& line)
{
    char code[REGEX_CODE_SIZE] = {};
    Compile(name, expression, code);
    long times = 0;
    int matched = 0;
    const double seconds = Repeat(kMinSeconds / 2, &times, [&] { matched = RegexStep(line.c_str(), code); });
    std::printf("%-18s %-26s %12.4f ms a line  (%s, %zu characters, %s)\n",
                name,
                expression,
                seconds * 1000 / static_cast<double>(times),
                shown,
                line.size(),
                matched == REGEX_MATCH ? "matches" : matched == REGEX_NO_MATCH ? "no match" : "gave up");
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

}   // namespace

int main()
{
    const std::vector<std::string> lines = GenerateText();
    size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    std::printf("regex: %zu generated lines, %.1f characters a line on average\n",
                lines.size(),
                static_cast<double>(bytes) / static_cast<double>(lines.size()));
    Measure("literal", "needle", lines);
    Measure("class-and-closure", "[A-Z][a-z]*ing [0-9]*", lines);
    Measure("back-reference", "\\([a-z][a-z]*\\) \\1", lines);
    MeasureLine("closures-any", ".*a.*b.*c", "\"ab\" x 255", Repeated("ab", 255));
    MeasureLine("closures-empty", ".*.*.*.*=", "255 x \"x\"", Repeated("x", 255));
    MeasureLine("closures-char", "a*a*a*a*a*c", "200 x \"a\"", Repeated("a", 200));
    MeasureLine("closures-class", "[ab]*[ab]*[ab]*[ab]*x", "\"ab\" x 250", Repeated("ab", 250));
    // An interval without maximum against the closure form that means the
    // same, over a long line: the two should cost alike.
    const std::string longLine = Repeated("abcdefghij", 2000);
    MeasureLine("intervals-any", ".\\{1,\\}.\\{1,\\}.\\{1,\\}.\\{1,\\}x", "20,000 letters", longLine);
    MeasureLine("closures-any4", "..*..*..*..*x", "20,000 letters", longLine);
    MeasureLine("intervals-bounded", "[a-j]\\{1,200\\}[a-j]\\{1,200\\}x", "20,000 letters", longLine);
    // Back-references over the longest lines the programs read: each is
    // decided or given up within its budget of steps.
    const std::string as511(511, 'a'), as1023(1023, 'a');
    MeasureLine("backref-any", "\\(.*\\).*\\1x", "511 x \"a\"", as511);
    MeasureLine("backref-any2", "\\(.*\\).*.*\\1[xy]", "511 x \"a\"", as511);
    MeasureLine("backref-char2", "\\(a*\\)a*a*\\1c", "511 x \"a\"", as511);
    MeasureLine("backref-char3", "\\(a*\\)a*a*a*\\1[c]", "1023 x \"a\"", as1023);
    MeasureLine("backref-one-group", "\\(a*\\)b\\1", "1023 x \"a\"", as1023);
    return 0;
}
