// Build-time generator for the compiled-in text data of the foundation library.
//
//   datagen lng  <table.lng> <out.h> <out.cpp>
//       a text table: the item enumeration, the table class and its texts
//   datagen rows <table.tsv> <out.cpp> <symbol> <columns>
//       a constant table of strings, one row per line, tab-separated cells
//
// Input is UTF-8. Lines that are empty or start with '#' are comments. A table
// file (.lng) starts with the keys "class", "typesubname" and "languages"
// (tab-separated values), then the section [Items] (name, tab, German text; one
// line per item, in item order), then optional sections [XX], [En], ... with
// the texts of other languages (name, tab, text).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char *const LanguageCodes[] = {"", "XX", "De", "En", "Fr", "It", "Hu", "Es", "Nl", "Cz", "Gr"};
const char *const LanguageTypes[] = {"jxLtUnknown", "jxLtXX", "jxLtDe", "jxLtEn", "jxLtFr", "jxLtIt",
                                     "jxLtHu",      "jxLtEs", "jxLtNl", "jxLtCz", "jxLtGr"};
constexpr int LanguageCount = 11;

std::string gFile;
int gLine = 0;

[[noreturn]] void Fail(const std::string &message) {
    std::cerr << gFile << ':' << gLine << ": " << message << '\n';
    std::exit(1);
}

std::vector<std::string> ReadLines(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open file");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SplitTabs(const std::string &line) {
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

bool IsComment(const std::string &line) { return line.empty() || line[0] == '#'; }

bool IsIdentifier(const std::string &s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string FoldAscii(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A C string literal with every byte outside printable ASCII as an octal escape,
// so the generated source is plain ASCII whatever the compiler's charset.
std::string Literal(const std::string &text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

int LanguageFromCode(const std::string &code) {
    for (int i = 1; i < LanguageCount; ++i)
        if (code == LanguageCodes[i]) return i;
    return -1;
}

std::string BaseName(const std::string &path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteFile(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << path << ": cannot write\n";
        std::exit(1);
    }
}

int GenerateTable(const std::string &input, const std::string &outHeader, const std::string &outSource) {
    gFile = input;
    const std::vector<std::string> lines = ReadLines(input);
    std::string cls, typeSubName;
    std::vector<int> languages;
    std::vector<std::string> names;
    std::map<std::string, int> index;  // folded name -> ordinal
    std::vector<std::vector<std::string>> texts(LanguageCount);
    std::vector<std::set<int>> seen(LanguageCount);
    int section = 0;  // 0 keys, -1 items, else the language ordinal

    for (gLine = 1; gLine <= static_cast<int>(lines.size()); ++gLine) {
        const std::string &line = lines[gLine - 1];
        if (IsComment(line)) continue;
        if (line.front() == '[') {
            if (line.back() != ']') Fail("bad section line");
            const std::string name = line.substr(1, line.size() - 2);
            if (name == "Items") {
                if (section != 0) Fail("[Items] must be the first section");
                if (cls.empty() || typeSubName.empty() || languages.empty()) Fail("keys missing before [Items]");
                section = -1;
                continue;
            }
            if (section == 0) Fail("[Items] must be the first section");
            const int lng = LanguageFromCode(name);
            if (lng < 0 || lng == 2) Fail("unknown or German language section: " + name);
            bool available = false;
            for (int l : languages) available = available || l == lng;
            if (!available) Fail("language not available in this table: " + name);
            if (!texts[lng].empty()) Fail("duplicate section: " + name);
            texts[lng].assign(names.size(), std::string());
            section = lng;
            continue;
        }
        const std::vector<std::string> cells = SplitTabs(line);
        if (section == 0) {
            if (cells[0] == "class" && cells.size() == 2 && IsIdentifier(cells[1])) {
                cls = cells[1];
            } else if (cells[0] == "typesubname" && cells.size() == 2 && !cells[1].empty()) {
                typeSubName = cells[1];
            } else if (cells[0] == "languages" && cells.size() > 1) {
                for (size_t i = 1; i < cells.size(); ++i) {
                    const int lng = LanguageFromCode(cells[i]);
                    if (lng < 0) Fail("unknown language: " + cells[i]);
                    languages.push_back(lng);
                }
            } else {
                Fail("unknown key line");
            }
            continue;
        }
        if (cells.size() > 2) Fail("a text must not hold a tab");
        const std::string &name = cells[0];
        const std::string text = cells.size() > 1 ? cells[1] : std::string();
        if (!IsIdentifier(name)) Fail("bad item name: " + name);
        if (section == -1) {
            if (!index.emplace(FoldAscii(name), static_cast<int>(names.size())).second)
                Fail("item name occurs twice (ignoring case): " + name);
            names.push_back(name);
            texts[2].push_back(text);
        } else {
            const auto it = index.find(FoldAscii(name));
            if (it == index.end() || names[it->second] != name) Fail("no such item: " + name);
            if (!seen[section].insert(it->second).second) Fail("item listed twice: " + name);
            if (text.empty()) Fail("empty text (leave the item out instead)");
            texts[section][it->second] = text;
        }
    }
    gLine = 0;
    if (section == 0 || names.empty()) Fail("no items");
    bool hasGerman = false;
    for (int l : languages) hasGerman = hasGerman || l == 2;
    if (!hasGerman) Fail("German must be available");

    const std::string item = "TjxLanguageItems_" + cls;
    const std::string klass = "TjxLanguageObject" + cls;
    std::ostringstream h;
    h << "// Generated by datagen from " << BaseName(input) << "; do not edit.\n"
      << "#pragma once\n\n#include \"foundation/language.h\"\n\n"
      << "enum " << item << " : int {\n";
    for (const std::string &name : names) h << "    " << name << ",\n";
    h << "};\n\n"
      << "class " << klass << " : public TjxLanguageTable<" << item << "> {\n"
      << "public:\n    " << klass << "();\n};\n\n"
      << "// The program's instance of the table.\n"
      << klass << " &jxLanguageObject" << cls << "();\n";

    std::ostringstream c;
    c << "// Generated by datagen from " << BaseName(input) << "; do not edit.\n"
      << "#include \"foundation/lngdata_" << cls << ".h\"\n\nnamespace {\n\n"
      << "const char *const ItemNames[] = {\n";
    for (const std::string &name : names) c << "    " << Literal(name) << ",\n";
    c << "};\n";
    std::vector<bool> hasTexts(LanguageCount, false);
    for (int lng : languages) {
        bool any = false;
        for (const std::string &t : texts[lng]) any = any || !t.empty();
        if (!any) continue;
        hasTexts[lng] = true;
        c << "\nconst char *const Texts" << LanguageCodes[lng] << "[] = {\n";
        for (const std::string &t : texts[lng]) c << "    " << Literal(t) << ",\n";
        c << "};\n";
    }
    c << "\nconst TjxLanguageType Languages[] = {";
    for (size_t i = 0; i < languages.size(); ++i) c << (i ? ", " : "") << LanguageTypes[languages[i]];
    c << "};\n\nconst TjxLanguageTableData Data = {\n"
      << "    " << Literal(cls) << ",\n    " << Literal(typeSubName) << ",\n"
      << "    Languages,\n    " << languages.size() << ",\n    ItemNames,\n    " << names.size() << ",\n    {";
    for (int lng = 0; lng < LanguageCount; ++lng)
        c << (lng ? ", " : "") << (hasTexts[lng] ? std::string("Texts") + LanguageCodes[lng] : std::string("nullptr"));
    c << "},\n};\n\n} // namespace\n\n"
      << klass << "::" << klass << "() : TjxLanguageTable(Data) {}\n\n"
      << klass << " &jxLanguageObject" << cls << "() {\n"
      << "    static " << klass << " instance;\n    return instance;\n}\n";

    WriteFile(outHeader, h.str());
    WriteFile(outSource, c.str());
    return 0;
}

int GenerateRows(const std::string &input, const std::string &outSource, const std::string &symbol, int columns) {
    gFile = input;
    if (!IsIdentifier(symbol) || columns < 1) Fail("bad symbol or column count");
    const std::vector<std::string> lines = ReadLines(input);
    std::ostringstream c;
    c << "// Generated by datagen from " << BaseName(input) << "; do not edit.\n\n"
      << "extern const char *const " << symbol << "[][" << columns << "] = {\n";
    int rows = 0;
    for (gLine = 1; gLine <= static_cast<int>(lines.size()); ++gLine) {
        const std::string &line = lines[gLine - 1];
        if (IsComment(line)) continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (static_cast<int>(cells.size()) > columns) Fail("too many cells");
        cells.resize(columns);
        c << "    {";
        for (int i = 0; i < columns; ++i) c << (i ? ", " : "") << Literal(cells[i]);
        c << "},\n";
        ++rows;
    }
    gLine = 0;
    if (rows == 0) Fail("no rows");
    c << "};\n\nextern const int " << symbol << "Count = " << rows << ";\n";
    WriteFile(outSource, c.str());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "lng") return GenerateTable(args[1], args[2], args[3]);
    if (args.size() == 5 && args[0] == "rows") return GenerateRows(args[1], args[2], args[3], std::atoi(args[4].c_str()));
    std::cerr << "usage: datagen lng <table.lng> <out.h> <out.cpp>\n"
                 "       datagen rows <table.tsv> <out.cpp> <symbol> <columns>\n";
    return 2;
}
