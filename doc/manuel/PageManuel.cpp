// Build tool: writes a program's manual page from its --help text (standard input, in the layout
// of CommandLineHelp) and a page model whose line "@AIDE@" receives the synopsis, the
// description and the options. page-manuel MODEL OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string UsagePrefix = "Utilisation : ";
const std::string OptionsHeading = "Options :";
// An option line is this indent followed by "-"; its text lines have the deeper indent below, so a
// space in third place tells them apart.
const std::string OptionIndent = "  ";
const std::string TextIndent = "      ";
const std::string Marker = "@AIDE@";

// A line shorter than the prefix compares unequal, so it needs no length check of its own.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// French punctuation that stays on the line of the word it follows (or precedes, for "«").
bool Glued(const std::string& text, std::size_t space) {
    static const std::string after = ":;!?";
    if (space + 1 < text.size() && after.find(text[space + 1]) != std::string::npos)
        return true;
    if (text.compare(space + 1, 2, "»") == 0)
        return true;
    return space >= 2 && text.compare(space - 2, 2, "«") == 0;
}

// Text as troff reads it literally: backslashes and hyphens escaped, no control character first,
// the blanks of French punctuation unbreakable.
std::string Escaped(const std::string& text) {
    // The result is built in one pass over the source, so the backslashes added here are not
    // escaped again.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == ' ' && Glued(text, i))
            out += "\\ ";
        else
            out += c;
    }
    // "\&" prints nothing but takes the first place on the line: ".config" becomes "\&.config" and
    // is not read as a request. Only the start is checked, since the text comes from single lines
    // joined by blanks.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out = "\\&" + out;
    return out;
}

// `names` keeps the whole option line without its indent, value included; OptionHead splits it
// later.
struct Option {
    std::string names;
    std::string text;
};

struct Help {
    std::string usage;
    std::vector<std::string> paragraphs;
    std::vector<Option> options;
};

// Appends a wrapped line to a paragraph or an option text.
void Join(std::string& to, const std::string& line) {
    if (!to.empty())
        to += ' ';
    to += line;
}

// Takes the usage line, then paragraphs until the options heading, then options until the end of
// input. On false, `error` holds the reason and `help` may be partly filled.
bool Read(std::istream& in, Help& help, std::string& error) {
    std::string line;
    if (!std::getline(in, line) || !StartsWith(line, UsagePrefix)) {
        error = "the help text does not start with \"" + UsagePrefix + "\"";
        return false;
    }
    help.usage = line.substr(UsagePrefix.size());
    bool inOptions = false;
    bool newParagraph = true;
    while (std::getline(in, line)) {
        if (line == OptionsHeading) {
            inOptions = true;
        } else if (inOptions && StartsWith(line, TextIndent) && !help.options.empty()) {
            // Wrapped text goes to the latest option; with no option yet, such a line falls
            // through to the error below, as does an empty line among the options.
            Join(help.options.back().text, line.substr(TextIndent.size()));
        } else if (inOptions && StartsWith(line, OptionIndent + "-")) {
            help.options.push_back({line.substr(OptionIndent.size()), {}});
        } else if (inOptions) {
            error = "unexpected line among the options: " + line;
            return false;
        } else if (line.empty()) {
            newParagraph = true;
        } else {
            // A paragraph is opened only when text arrives, so several blank lines in a row leave
            // no empty one. The flag starts true, which guarantees that back() has an element.
            if (newParagraph)
                help.paragraphs.emplace_back();
            newParagraph = false;
            Join(help.paragraphs.back(), line);
        }
    }
    if (help.options.empty()) {
        error = "the help text has no options";
        return false;
    }
    return true;
}

// "-h, --help" in bold, a value "<dossier>" in italics.
std::string OptionHead(const std::string& names) {
    std::string out;
    std::string value;
    std::string list = names;
    if (const auto lt = names.find(" <"); lt != std::string::npos) {
        list = names.substr(0, lt);
        // The length leaves out " <" and the closing ">", which must be the last character: "-o
        // <dir>" has size 8 and lt 2, giving 3 characters from index 4, "dir".
        value = names.substr(lt + 2, names.size() - lt - 3);
    }
    std::istringstream each(list);
    std::string name;
    while (std::getline(each, name, ',')) {
        if (!out.empty())
            out += ", ";
        // Splitting on commas leaves a blank before each later name; it is dropped here and ", "
        // is put back outside the bold.
        out += "\\fB" + Escaped(name.substr(name.find_first_not_of(' '))) + "\\fR";
    }
    if (!value.empty())
        out += " \\fI" + Escaped(value) + "\\fR";
    return out;
}

std::string Troff(const Help& help) {
    std::ostringstream out;
    // Without a blank, npos makes the whole usage the bold command name and no argument line
    // follows.
    const auto space = help.usage.find(' ');
    out << ".SH SYNOPSIS\n.B " << Escaped(help.usage.substr(0, space)) << '\n';
    if (space != std::string::npos)
        out << Escaped(help.usage.substr(space + 1)) << '\n';
    out << ".SH DESCRIPTION\n";
    // .SH already opens the first paragraph, so .PP comes only before the later ones.
    for (std::size_t i = 0; i < help.paragraphs.size(); ++i)
        out << (i ? ".PP\n" : "") << Escaped(help.paragraphs[i]) << '\n';
    out << ".SH OPTIONS\n";
    // .TP takes the next line as the tag and what follows as its indented body, so head and text
    // must stay on separate lines.
    for (const Option& option : help.options)
        out << ".TP\n" << OptionHead(option.names) << '\n' << Escaped(option.text) << '\n';
    return out.str();
}

} // namespace

// Returns 2 for a wrong argument count and 1 for a failure. The page is built in memory and the
// output opened last, so a bad help text or model leaves an existing output file untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: page-manuel MODEL OUTPUT < help-text\n";
        return 2;
    }
    Help help;
    std::string error;
    if (!Read(std::cin, help, error)) {
        std::cerr << "page-manuel: " << error << '\n';
        return 1;
    }
    std::ifstream model(argv[1]);
    std::ostringstream page;
    std::string line;
    bool placed = false;
    while (std::getline(model, line)) {
        // The marker must be the whole line, with no blanks around it.
        if (line == Marker) {
            page << Troff(help);
            placed = true;
        } else {
            page << line << '\n';
        }
    }
    // A loop that ended without reaching the end of the file means the model could not be opened
    // or read; this shares the message for a missing marker.
    if (!model.eof() || !placed) {
        std::cerr << "page-manuel: no line " << Marker << " in " << argv[1] << '\n';
        return 1;
    }
    std::ofstream output(argv[2]);
    output << page.str();
    return output.good() ? 0 : 1;
}
