#include "pdfrender/pdfreach.h"

#include "pdfrender/pdfclean.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Handle = QPDFObjectHandle;

// The kinds of names resource dictionaries give.
constexpr const char *kCategories[] = {"/Font",    "/XObject", "/ExtGState", "/ColorSpace",
                                       "/Pattern", "/Shading", "/Properties"};

// Distinct names kept for all content of a check, and the longest name kept;
// content beyond them counts as naming everything.
constexpr size_t kMostNames = size_t(1) << 20;
constexpr size_t kMostNameLength = 1024;

// Whether Poppler's lexer ends a name at the character: white space (a
// vertical tab is none to it) and the delimiters. (POPPLER.md)
bool EndsName(unsigned char aChar) {
    switch (aChar) {
    case 0:
    case '\t':
    case '\n':
    case '\f':
    case '\r':
    case ' ':
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%': return true;
    default: return false;
    }
}

int HexDigit(unsigned char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    return -1;
}

// Raised by a pipe that has taken the most it counts.
class EPastMost : public std::runtime_error {
public:
    EPastMost() : std::runtime_error("past the most") {}
};

// Content piped into it decoded: counts its bytes (raising EPastMost past the
// most) and takes every name in it as Poppler's lexer reads a name from each
// '/' on, whatever the '/' stands in (a string, a comment, image data), so
// that the names drawing the content looks up are among them. A name ends at
// a character 0 (Poppler keeps names as C strings). (POPPLER.md)
class TNameScan final : public Pipeline {
public:
    explicit TNameScan(qint64 aMost) : Pipeline("Namen", nullptr), fMost(aMost) {}

    void write(unsigned char const *aData, size_t aLength) override {
        fCount += qint64(aLength);
        if (fCount > fMost) {
            fCount = fMost;
            throw EPastMost();
        }
        for (size_t i = 0; i < aLength; ++i) Take(aData[i]);
    }
    void finish() override { End(); }

    qint64 Count() const { return fCount; }
    // More names than are kept, or one too long: every name counts as named.
    bool Overflow() const { return fOverflow; }
    const std::set<std::string> &Names() const { return fNames; }

    // Ends the name being read.
    void End() {
        if (fState == State::Escape) Append('#');
        if (fState == State::SecondDigit) Append(char(fEscaped));
        if (fState != State::Outside) Keep();
        fState = State::Outside;
    }

private:
    enum class State { Outside, Name, Escape, SecondDigit };

    void Take(unsigned char aChar) {
        switch (fState) {
        case State::Outside:
            if (aChar == '/') Start();
            return;
        case State::Escape:
            // "#" and a hex digit: the character after it is read whatever it is
            if (const int digit = HexDigit(aChar); digit >= 0) {
                fEscaped = digit << 4;
                fState = State::SecondDigit;
                return;
            }
            Append('#');
            fState = State::Name;
            break;
        case State::SecondDigit:
            fEscaped += std::max(HexDigit(aChar), 0);
            Append(char(fEscaped));
            fState = State::Name;
            return;
        case State::Name: break;
        }
        if (EndsName(aChar)) {
            End();
            if (aChar == '/') Start();
        } else if (aChar == '#') {
            fState = State::Escape;
        } else {
            Append(char(aChar));
        }
    }

    void Start() {
        fState = State::Name;
        fName.clear();
        fEnded = false;
    }

    void Append(char aChar) {
        if (fEnded) return;
        if (aChar == 0) {
            fEnded = true;
            return;
        }
        if (fName.size() >= kMostNameLength) {
            fOverflow = true;
            fEnded = true;
            return;
        }
        fName += aChar;
    }

    void Keep() {
        if (fNames.size() >= kMostNames && !fNames.count(fName)) {
            fOverflow = true;
            return;
        }
        fNames.insert(fName);
    }

    const qint64 fMost;
    qint64 fCount = 0;
    State fState = State::Outside;
    int fEscaped = 0;
    std::string fName;
    bool fEnded = false;
    bool fOverflow = false;
    std::set<std::string> fNames;
};

// A part of what pages draw, counted once for each page that reaches it: a
// value a resource dictionary gives, with what it leads to but the parts of
// their own in it (forms, tiling patterns, soft mask groups), or a content
// stream of a page. An object by its number, or a value inside one by its
// path; what it is taken as (Value, or Content, or Group).
using TKey = std::pair<QPDFObjGen, std::string>;

const char *const kValue = "";
const char *const kContent = "#Inhalt";
const char *const kGroup = "#Gruppe";

// A resource dictionary a part's content looks names up in, with its key.
struct TResources {
    Handle Dictionary;
    TKey Key;
};

struct TPart {
    qint64 Objects = 0;
    qint64 Bytes = 0;
    bool Whole = true;     // the content in it read whole
    bool AllNames = false; // its content counts as naming everything
    std::vector<int> Names;
    std::vector<TResources> Resources;
    std::vector<std::pair<TKey, Handle>> Parts;
};

// A content stream as the copy reads it, once.
struct TScan {
    qint64 Bytes = 0;
    bool Whole = true;
    bool AllNames = false;
    std::vector<int> Names;
};

// A length-prefixed step of a path: no two paths are written alike.
std::string Step(const std::string &aName) { return std::to_string(aName.size()) + ":" + aName; }

// The key of a page's resources.
TKey ResourcesKey(Handle aPage, Handle aResources) {
    return aResources.isIndirect() ? TKey{aResources.getObjGen(), kValue} : TKey{aPage.getObjGen(), Step("/Resources")};
}

// The key of a resource dictionary's dictionary of a kind (aKind: /Font ...).
TKey CategoryKey(Handle aCategory, const TKey &aResources, const char *aKind) {
    return aCategory.isIndirect() ? TKey{aCategory.getObjGen(), kValue}
                                  : TKey{aResources.first, aResources.second + Step(aKind)};
}

bool IsForm(Handle aItem) {
    return aItem.isStream() && aItem.getDict().getKey("/Subtype").isNameAndEquals("/Form");
}
bool IsTiling(Handle aItem) {
    if (!aItem.isStream()) return false;
    Handle type = aItem.getDict().getKey("/PatternType");
    return type.isInteger() && type.getIntValue() == 1;
}
bool IsType3(Handle aItem) { return aItem.isDictionary() && aItem.getKey("/Subtype").isNameAndEquals("/Type3"); }

// The document's own parts: the copy never takes them.
bool Document(Handle aObject) {
    Handle dictionary = aObject.isStream() ? aObject.getDict() : aObject;
    if (!dictionary.isDictionary()) return false;
    Handle type = dictionary.getKey("/Type");
    return type.isNameAndEquals("/Page") || type.isNameAndEquals("/Pages") || type.isNameAndEquals("/Catalog");
}

void Add(TPmxPdfReach &aReach, qint64 aObjects, qint64 aBytes) {
    aReach.Objects = std::min(aReach.Objects + aObjects, kPdfReachMostObjects);
    aReach.ContentBytes = std::min(aReach.ContentBytes + aBytes, kPdfReachMostContentBytes);
}

bool Full(const TPmxPdfReach &aReach) {
    return aReach.Objects >= kPdfReachMostObjects || aReach.ContentBytes >= kPdfReachMostContentBytes;
}

class TReachCounter {
public:
    explicit TReachCounter(qint64 aMostDecoded) : fLeft(aMostDecoded) {}

    void Count(const std::vector<Handle> &aPages, TPdfReadReach &aReach) {
        aReach.Pages.clear();
        aReach.Names.clear();
        aReach.All = {};
        aReach.Pages.reserve(qsizetype(aPages.size()));
        aReach.Names.reserve(qsizetype(aPages.size()));
        std::set<TKey> allParts;
        std::set<QPDFObjGen> allObjects;
        for (const Handle &page : aPages) {
            TClosure closure(*this);
            closure.Page(page);
            aReach.Pages.append(closure.Reach);
            aReach.Names.append(closure.Names(page));
            for (const TKey &key : closure.Parts) {
                if (!allParts.insert(key).second) continue;
                const TPart &part = fParts.at(key);
                Add(aReach.All, part.Objects, part.Bytes);
            }
            for (const QPDFObjGen &object : closure.Objects)
                if (allObjects.insert(object).second) Add(aReach.All, 1, 0);
            // a page counted to the most leaves parts out: all pages reach no less
            aReach.All.Objects = std::max(aReach.All.Objects, closure.Reach.Objects);
            aReach.All.ContentBytes = std::max(aReach.All.ContentBytes, closure.Reach.ContentBytes);
        }
        aReach.Walked = qint64(fParts.size());
    }

private:
    // What one page reaches: the parts its drawing leads to, each once, every
    // name their content holds looked up in every resource dictionary met.
    class TClosure {
    public:
        explicit TClosure(TReachCounter &aCounter) : fCounter(aCounter) {}

        TPmxPdfReach Reach;
        // the parts taken
        std::set<TKey> Parts;
        // the resource dictionaries counted (their own objects)
        std::set<QPDFObjGen> Objects;

        void Page(Handle aPage) {
            const QPDFObjGen page = aPage.getObjGen();
            Handle contents = aPage.getKey("/Contents");
            if (contents.isStream()) Reached({contents.getObjGen(), kContent}, contents);
            for (int i = 0; contents.isArray() && i < contents.getArrayNItems(); ++i) {
                Handle item = contents.getArrayItem(i);
                if (item.isStream()) Reached({item.getObjGen(), kContent}, item);
            }
            if (contents.isArray() && contents.isIndirect()) Counted(contents);
            if (Handle group = aPage.getKey("/Group"); !group.isNull())
                Reached(group.isIndirect() ? TKey{group.getObjGen(), kValue} : TKey{page, Step("/Group")}, group);
            if (Handle resources = aPage.getKey("/Resources"); resources.isDictionary())
                Met({resources, ResourcesKey(aPage, resources)});
            // the default colour spaces device colours take, named by no content
            for (const int name : fCounter.fDefaultSpaces) Named(name);
            while (!Full(Reach)) {
                while (!fQueue.empty() && !Full(Reach)) {
                    const auto [key, value] = fQueue.back();
                    fQueue.pop_back();
                    Take(fCounter.Part(key, value));
                    Parts.insert(key);
                }
                bool looked = false;
                for (size_t i = 0; i < fDictionaries.size() && !Full(Reach); ++i) {
                    if (fAllNames ? fDictionaries[i].All : fDictionaries[i].Checked == fNames.size()) continue;
                    Look(fDictionaries[i]);
                    looked = true;
                }
                if (!looked && fQueue.empty()) break;
            }
            // what was not walked to its end may name anything
            if (Full(Reach)) fWhole = false;
        }

        // The names the page's drawing may look up in its own resources,
        // where these give more (TPdfReadReach::Names).
        std::optional<std::vector<std::string>> Names(Handle aPage) {
            if (!fWhole || fAllNames) return std::nullopt;
            Handle resources = aPage.getKey("/Resources");
            if (!resources.isDictionary()) return std::nullopt;
            const TKey key = ResourcesKey(aPage, resources);
            std::vector<std::string> named;
            size_t entries = 0, kept = 0;
            for (const char *kind : kCategories) {
                Handle category = resources.getKey(kind);
                if (category.isDictionary()) entries += fCounter.Size(category, CategoryKey(category, key, kind));
            }
            for (const int name : fNames) {
                const std::string &text = fCounter.fNames[size_t(name)];
                size_t found = 0;
                for (const char *kind : kCategories)
                    found += resources.getKey(kind).isDictionary() && resources.getKey(kind).hasKey("/" + text);
                if (found > 0) named.push_back(text);
                kept += found;
            }
            if (kept >= entries) return std::nullopt;
            return named;
        }

    private:
        struct TDictionary {
            TResources Resources;
            size_t Checked = 0; // the names looked up in it
            bool All = false;   // every name it gives taken
        };

        void Reached(const TKey &aKey, Handle aValue) {
            if (fReached.insert(aKey).second) fQueue.emplace_back(aKey, aValue);
        }

        void Counted(Handle aObject) {
            if (Objects.insert(aObject.getObjGen()).second) Add(Reach, 1, 0);
        }

        void Take(const TPart &aPart) {
            Add(Reach, aPart.Objects, aPart.Bytes);
            fWhole = fWhole && aPart.Whole;
            fAllNames = fAllNames || aPart.AllNames;
            for (const int name : aPart.Names) Named(name);
            for (const TResources &resources : aPart.Resources) Met(resources);
            for (const auto &[key, value] : aPart.Parts) Reached(key, value);
        }

        void Named(int aName) {
            if (fPositions.emplace(aName, fNames.size()).second) fNames.push_back(aName);
        }

        void Met(const TResources &aResources) {
            if (!fMet.insert(aResources.Key).second) return;
            if (aResources.Dictionary.isIndirect()) Counted(aResources.Dictionary);
            fDictionaries.push_back({aResources});
        }

        // The values the dictionary gives under the names not looked up in
        // it yet (under every name, where content names everything): those
        // looked up one by one, or its entries gone through where fewer.
        void Look(TDictionary &aDictionary) {
            const size_t from = fAllNames ? 0 : aDictionary.Checked;
            const TKey &key = aDictionary.Resources.Key;
            for (const char *kind : kCategories) {
                Handle category = aDictionary.Resources.Dictionary.getKey(kind);
                if (!category.isDictionary()) continue;
                if (category.isIndirect()) Counted(category);
                const TKey at = CategoryKey(category, key, kind);
                const auto value = [&](const std::string &aName, Handle aValue) {
                    if (aValue.isNull() || Document(aValue)) return;
                    Reached(aValue.isIndirect() ? TKey{aValue.getObjGen(), kValue}
                                                : TKey{at.first, at.second + Step(aName)},
                            aValue);
                };
                if (fAllNames || fNames.size() - from > fCounter.Size(category, at)) {
                    for (const std::string &entry : category.getKeys()) {
                        const auto id = fCounter.fIds.find(entry.substr(1));
                        const auto position =
                            id == fCounter.fIds.end() ? fPositions.end() : fPositions.find(id->second);
                        if (fAllNames || (position != fPositions.end() && position->second >= from))
                            value(entry, category.getKey(entry));
                    }
                } else {
                    for (size_t i = from; i < fNames.size(); ++i) {
                        const std::string entry = "/" + fCounter.fNames[size_t(fNames[i])];
                        value(entry, category.getKey(entry));
                    }
                }
            }
            aDictionary.Checked = fNames.size();
            aDictionary.All = fAllNames;
        }

        TReachCounter &fCounter;
        std::set<TKey> fReached;
        std::vector<std::pair<TKey, Handle>> fQueue;
        std::vector<int> fNames; // in the order met
        std::unordered_map<int, size_t> fPositions;
        std::set<TKey> fMet;
        std::vector<TDictionary> fDictionaries;
        bool fWhole = true;
        bool fAllNames = false;
    };

    // The part of that key, walked once.
    const TPart &Part(const TKey &aKey, Handle aValue) {
        if (const auto known = fParts.find(aKey); known != fParts.end()) return known->second;
        TPart part;
        std::set<QPDFObjGen> seen;
        std::vector<Handle> items;
        if (aValue.isIndirect()) {
            seen.insert(aValue.getObjGen());
            ++part.Objects;
        }
        if (aKey.second == kContent) {
            Scan(aValue, part);
            items.push_back(aValue.getDict());
        } else {
            Take(aKey, aValue, aKey.second == kGroup, part, items, seen);
        }
        while (!items.empty() && part.Objects < kPdfReachMostObjects) {
            Handle item = items.back();
            items.pop_back();
            if (item.isIndirect()) {
                if (Document(item) || !seen.insert(item.getObjGen()).second) continue;
                // forms and tiling patterns are parts of their own
                if (IsForm(item) || IsTiling(item) || IsType3(item)) {
                    part.Parts.push_back({{item.getObjGen(), kValue}, item});
                    continue;
                }
                ++part.Objects;
            }
            Take(aKey, item, false, part, items, seen);
        }
        part.Objects = std::min(part.Objects, kPdfReachMostObjects);
        return fParts.emplace(aKey, std::move(part)).first->second;
    }

    // Takes an item into the part: the content of what draws content (a
    // form, a tiling pattern, a soft mask's group, a Type 3 font's glyphs),
    // its resources to look names up in, the rest of it to walk; of anything
    // else what it holds.
    void Take(const TKey &aKey, Handle aItem, bool aGroup, TPart &aPart, std::vector<Handle> &aItems,
              std::set<QPDFObjGen> &aSeen) {
        const bool type3 = IsType3(aItem);
        const bool content = aGroup || IsForm(aItem) || IsTiling(aItem);
        if (content) Scan(aItem, aPart);
        Handle dictionary = aItem.isStream() ? aItem.getDict() : aItem;
        if (dictionary.isArray()) {
            for (int i = 0; i < dictionary.getArrayNItems(); ++i) Push(aItems, dictionary.getArrayItem(i));
            return;
        }
        if (!dictionary.isDictionary()) return;
        for (const std::string &name : dictionary.getKeys()) {
            Handle value = dictionary.getKey(name);
            if (name == "/Parent") continue;
            if ((content || type3) && name == "/Resources") {
                if (value.isDictionary())
                    aPart.Resources.push_back(
                        {value, value.isIndirect()
                                    ? TKey{value.getObjGen(), kValue}
                                    : TKey{aKey.first, aKey.second + "|" + std::to_string(aPart.Resources.size())}});
                continue;
            }
            if (type3 && name == "/CharProcs" && value.isDictionary()) {
                if (value.isIndirect() && aSeen.insert(value.getObjGen()).second) ++aPart.Objects;
                for (const std::string &glyph : value.getKeys()) {
                    Handle procedure = value.getKey(glyph);
                    if (!procedure.isStream()) continue;
                    if (aSeen.insert(procedure.getObjGen()).second) {
                        ++aPart.Objects;
                        Scan(procedure, aPart);
                        aItems.push_back(procedure.getDict());
                    }
                }
                continue;
            }
            // a soft mask's group draws its content, whatever it says it is
            if (name == "/G" && value.isStream() && !aSeen.count(value.getObjGen())) {
                aSeen.insert(value.getObjGen());
                aPart.Parts.push_back({{value.getObjGen(), kGroup}, value});
                continue;
            }
            Push(aItems, value);
        }
    }

    static void Push(std::vector<Handle> &aItems, Handle aValue) {
        if (aValue.isIndirect() || aValue.isArray() || aValue.isDictionary()) aItems.push_back(aValue);
    }

    // The content of the stream into the part: its bytes as the copy decodes
    // them (PipePdfContentData: as far as it decodes), at most the most
    // counted, and the names it holds; each stream read once.
    void Scan(Handle aStream, TPart &aPart) {
        auto known = fScans.find(aStream.getObjGen());
        if (known == fScans.end()) {
            TNameScan scan(std::min(kPdfReachMostContentBytes, fLeft));
            const bool whole = PipePdfContentData(aStream, scan) == TPdfContentRead::Whole;
            scan.End();
            fLeft = std::max<qint64>(fLeft - scan.Count(), 0);
            TScan read;
            read.Bytes = scan.Count();
            read.Whole = whole;
            read.AllNames = scan.Overflow();
            for (const std::string &name : scan.Names()) {
                const std::optional<int> id = Id(name);
                if (id) read.Names.push_back(*id);
                read.AllNames = read.AllNames || !id;
            }
            known = fScans.emplace(aStream.getObjGen(), std::move(read)).first;
        }
        const TScan &read = known->second;
        aPart.Bytes = std::min(aPart.Bytes + read.Bytes, kPdfReachMostContentBytes);
        aPart.Whole = aPart.Whole && read.Whole;
        aPart.AllNames = aPart.AllNames || read.AllNames;
        aPart.Names.insert(aPart.Names.end(), read.Names.begin(), read.Names.end());
    }

    // How many entries a dictionary of names has, counted once.
    size_t Size(Handle aDictionary, const TKey &aKey) {
        const auto known = fSizes.find(aKey);
        if (known != fSizes.end()) return known->second;
        return fSizes.emplace(aKey, aDictionary.getKeys().size()).first->second;
    }

    // The name's number, made where new (false where no more are kept).
    std::optional<int> Id(const std::string &aName) {
        if (const auto id = fIds.find(aName); id != fIds.end()) return id->second;
        if (fNames.size() >= kMostNames) return std::nullopt;
        fNames.push_back(aName);
        return fIds.emplace(aName, int(fNames.size() - 1)).first->second;
    }

    // what may still be decoded
    qint64 fLeft;
    std::map<TKey, TPart> fParts;
    std::map<QPDFObjGen, TScan> fScans;
    std::map<TKey, size_t> fSizes;
    // the names content holds, each once
    std::unordered_map<std::string, int> fIds;
    std::vector<std::string> fNames;
    const std::vector<int> fDefaultSpaces{*Id("DefaultGray"), *Id("DefaultRGB"), *Id("DefaultCMYK")};
};

} // namespace

void CountPdfReach(const std::vector<QPDFObjectHandle> &aPages, TPdfReadReach &aReach, qint64 aMostDecoded) {
    TReachCounter(aMostDecoded).Count(aPages, aReach);
}
